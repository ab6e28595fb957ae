/*
 * Turns the draw's own candidate rows into a board of percentages per grade, one summon level at a
 * time. The arrows only move currentLevel within its limits; the subscription made in Start then
 * rewrites the title and both columns. OddsText and UpgradeOnlyText are static and read nothing
 * from the popup, so they can be used without one. The note on upgrade-only grades covers all
 * levels at once and is therefore written a single time.
 */
#include "game/screens/equipment/UiProbPopup.h"

#include <cstdio>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/CommonString.h"

namespace mageborn {

namespace {

// A grade outside the name list falls back to its number, so grade 7 without a name reads "7등급"
// instead of reading past the end.
std::string GradeName(int grade) {
  const auto& names = CommonString::WeaponGrade;
  return grade >= 0 && grade < static_cast<int>(names.size()) ? std::string(names[static_cast<size_t>(grade)])
                                                              : std::to_string(grade) + "등급";
}

}  // namespace

using engine::UiStyle;

// The limit is tested before Set, so at level 1 a press changes nothing and the level stays within
// 1 to 5; OnClickRight does the same at the top.
void UiProbPopup::OnClickLeft() {
  if (currentLevel.Value() > minLevel) currentLevel.Set(currentLevel.Value() - 1);
}

void UiProbPopup::OnClickRight() {
  if (currentLevel.Value() < maxLevel) currentLevel.Set(currentLevel.Value() + 1);
}

// Levels are shown from 1 but Candidates counts from 0, so shown level 1 reads index 0 and level 5
// reads index 4.
std::string UiProbPopup::OddsText(GachaKind kind, int shownLevel) {
  // Grouped by grade, not by words in the names, so every grade shows once whatever the names.
  std::map<int, double> byGrade;
  double total = 0;
  // A grade that cannot be drawn at this level still shows, at 0 %, so the player sees it exists.
  for (const GachaCandidate& c : GachaDraw::Candidates(kind, shownLevel - 1)) {
    // A negative weight counts as 0, so it cannot lower its grade's share or the total.
    const double w = c.weight > 0 ? c.weight : 0;
    // The map creates a missing grade at 0, which is what gives an undrawable grade its line; it
    // also keeps the lines in grade order.
    byGrade[c.grade] += w;
    total += w;
  }
  std::string out;
  // No rows, or only zero weights, give an empty text and avoid a division by zero.
  if (total <= 0) return out;
  for (const auto& [grade, weight] : byGrade) {
    const std::string name = GradeName(grade);
    char line[64];
    // Weights 30 and 10 in one grade and 160 in another total 200, giving 20.00% and 80.00%. Each
    // line is rounded alone, so three equal grades show 33.33% each and add up to 99.99%. Only the
    // number goes through the fixed buffer; the name is joined as a string and cannot be cut.
    std::snprintf(line, sizeof line, " %.2f%%\n", weight / total * 100.0);
    out += name + line;
  }
  return out;
}

std::string UiProbPopup::UpgradeOnlyText() {
  // One positive weight at any of the five levels, for either kind, is enough to keep a grade out
  // of the note.
  std::map<int, bool> drawn;  // grade -> some level of some kind draws it
  for (GachaKind kind : {GachaKind::Weapon, GachaKind::MagicBook}) {
    for (int level = minLevel; level <= maxLevel; ++level) {
      // The assignment adds the grade even when its weight is 0, so undrawn grades are there to be
      // listed, and the `||` keeps a true from being reset by a later row.
      for (const GachaCandidate& c : GachaDraw::Candidates(kind, level - 1))
        drawn[c.grade] = drawn[c.grade] || c.weight > 0;
    }
  }
  std::string names;
  for (const auto& [grade, any] : drawn) {
    if (any) continue;
    if (!names.empty()) names += ", ";
    names += GradeName(grade);
  }
  // With no such grade the heading is dropped too, leaving the note blank.
  return names.empty() ? "" : "승급으로만 얻는 등급: " + names;
}

void UiProbPopup::Start() {
  upgradeOnlyNote->text = UpgradeOnlyText();
  // Build leaves the title and columns empty, so the first paint relies on Subscribe calling back
  // at once with the starting level.
  Own(currentLevel.Subscribe([this](int level) {
    currentLevelTitle->text = "소환레벨 " + std::to_string(level);
    description_weapon->text = OddsText(GachaKind::Weapon, level);
    description_magicBook->text = OddsText(GachaKind::MagicBook, level);
  }));
}

UiProbPopup& UiProbPopup::Build(engine::Transform& parent) {
  engine::GameObject& root = UiStyle::Node(parent, "UiProbPopup");
  UiStyle::RectOf(root).Stretch();
  auto& dim = root.AddComponent<engine::Image>();
  dim.color = engine::Color{0, 0, 0, 0.6f};
  engine::Image& frame = UiStyle::Panel(root.transform(), "Panel", {720, 520});
  engine::Text& band = UiStyle::TitleBand(frame.transform(), "소환 확률");
  // TitleBand hands back the text, so the band is reached through its parent; narrowing it leaves
  // the corner to the close button.
  UiStyle::RectOf(band.transform().parent()->gameObject()).sizeDelta.x = -300;
  engine::Button& close =
      UiStyle::TextButton(frame.transform(), "ProbCloseButton", "닫기", {120, 76}, UiStyle::ButtonColor::Red);
  UiStyle::RectOf(close.gameObject()).Place({1, 1}, {-6, 10}, {120, 76});
  engine::Button& left =
      UiStyle::TextButton(frame.transform(), "ProbLeft", "이전", {88, 88}, UiStyle::ButtonColor::Blue);
  UiStyle::RectOf(left.gameObject()).Place({0.5f, 1}, {-200, -84}, {88, 88});
  engine::Button& right =
      UiStyle::TextButton(frame.transform(), "ProbRight", "다음", {88, 88}, UiStyle::ButtonColor::Blue);
  UiStyle::RectOf(right.gameObject()).Place({0.5f, 1}, {200, -84}, {88, 88});
  engine::Text& title = UiStyle::Label(frame.transform(), "LevelTitle", "", 28, engine::TextAlignH::Center, true);
  UiStyle::RectOf(title.gameObject()).Place({0.5f, 1}, {0, -104}, {300, 48});
  title.color = UiStyle::kGold;
  engine::Text* columns[2] = {};
  const char* heads[] = {"무기", "마법서"};
  for (int i = 0; i < 2; ++i) {
    engine::GameObject& box = UiStyle::Node(frame.transform(), std::string("Column_") + heads[i]);
    // Boxes 320 wide centred at -170 and 170 leave a gap of 20 between them and stay inside the
    // 720 panel.
    UiStyle::RectOf(box).Place({0.5f, 1}, {(i == 0 ? -170.f : 170.f), -196}, {320, 262});
    UiStyle::InsetFrame(box);
    engine::Text& head = UiStyle::Label(box.transform(), "Head", heads[i], 24, engine::TextAlignH::Center, true);
    UiStyle::RectOf(head.gameObject()).Place({0.5f, 1}, {0, -8}, {300, 36});
    head.color = UiStyle::kGold;
    engine::Text& text = UiStyle::Label(box.transform(), "Odds", "", 22, engine::TextAlignH::Center);
    text.alignV = engine::TextAlignV::Top;
    text.lineSpacing = 1.3f;
    // The heading ends 8 + 36 = 44 below the top edge, so an inset of 54 starts the odds 10 under
    // it.
    UiStyle::RectOf(text.gameObject()).Stretch(12, 10, 12, 54);
    columns[i] = &text;
  }
  engine::Text& note = UiStyle::Label(frame.transform(), "UpgradeOnly", "", 20, engine::TextAlignH::Center);
  UiStyle::RectOf(note.gameObject()).Place({0.5f, 0}, {0, 14}, {660, 30});
  note.color = UiStyle::kGold;
  // Parts is filled by position: column 0 must be the weapons and column 1 the books, matching the
  // order of `heads`.
  auto& popup = root.AddComponent<UiProbPopup>(Parts{title, *columns[0], *columns[1], note});
  popup.Own(left.onClick.Subscribe([&popup] { popup.OnClickLeft(); }));
  popup.Own(right.onClick.Subscribe([&popup] { popup.OnClickRight(); }));
  // Closing only hides the board, so currentLevel survives and the next opening shows the level
  // last viewed.
  popup.Own(close.onClick.Subscribe([&root] { root.SetActive(false); }));
  root.SetActive(false);
  ButtonSoundPlayer::AttachAll(popup.transform());
  return popup;
}

}  // namespace mageborn
