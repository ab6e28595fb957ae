/*
 * Shows the chance of each costume option in a popup. ProbText turns the sheet's weights into
 * coloured lines of percentages, and Start splits these over two text columns. Build makes the
 * popup hidden; whoever opens it activates its object, and the close button only deactivates it
 * again, so one view serves repeated openings.
 */
#include "game/screens/equipment/UiCostumProbView.h"

#include <cstdio>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/ButtonSoundPlayer.h"

namespace mageborn {

using engine::UiStyle;

// Gives the opening tag alone; ProbText adds the closing one after the share.
std::string UiCostumProbView::GetGradeColor(int grade) {
  if (grade >= 1 && grade <= 3) return "<color=#ffffffff>";
  if (grade == 4) return "<color=#00ffffff>";
  if (grade == 5) return "<color=#ff0000ff>";
  return "";
}

// Weights need not add up to 100, so a first pass sums them and a second divides by that sum.
// Weights 1 and 3 with an empty option of 4 give 12.50, 37.50 and 50.00. Each share is rounded on
// its own.
std::string UiCostumProbView::ProbText() {
  const auto& rows = TableManager::Instance().CostumeAbility().dataArray;
  double total = 0;
  for (const auto& row : rows) total += row.prob;
  // Guards the divisions below; with no rows or only zero weights both columns stay blank.
  if (total <= 0) return "";
  std::string out;
  double empty = 0;
  bool hasEmpty = false;
  for (const auto& row : rows) {
    // Grade 0 rows are the empty option: they are pooled into one line at the end. The flag is
    // kept apart from the sum, so a grade 0 row of weight 0 still gets its line, as 0.00.
    if (row.grade == 0) {
      hasEmpty = true;
      empty += row.prob;
      continue;
    }
    char share[32];
    std::snprintf(share, sizeof share, "%.2f", row.prob / total * 100.0);
    out += GetGradeColor(row.grade) + row.description + " (" + share + "%)</color>\n";
  }
  // A slot may also come out empty; that share belongs on the board as well.
  if (hasEmpty) {
    char share[32];
    std::snprintf(share, sizeof share, "%.2f", empty / total * 100.0);
    out += "<color=#9a9a9aff>빈 슬롯 (" + std::string(share) + "%)</color>\n";
  }
  return out;
}

void UiCostumProbView::Start() {
  // Two columns: the option list is longer than one fits.
  const std::string text = ProbText();
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    // Ends the loop for a last line without a newline; adding 1 to npos would wrap to 0 and start
    // over.
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // Rounds up, so an odd count puts the extra line on the left: 7 lines give 4 and 3.
  const size_t half = (lines.size() + 1) / 2;
  std::string left, right;
  for (size_t i = 0; i < lines.size(); ++i) (i < half ? left : right) += lines[i] + "\n";
  probText->text = left;
  probText2->text = right;
}

UiCostumProbView& UiCostumProbView::Build(engine::Transform& parent) {
  engine::GameObject& root = UiStyle::Node(parent, "UiCostumProbView");
  UiStyle::RectOf(root).Stretch();
  auto& dim = root.AddComponent<engine::Image>();
  dim.color = engine::Color{0, 0, 0, 0.6f};
  engine::Image& frame = UiStyle::Panel(root.transform(), "Panel", {900, 640});
  engine::Text& band = UiStyle::TitleBand(frame.transform(), "옵션 확률");
  UiStyle::RectOf(band.transform().parent()->gameObject()).sizeDelta.x = -300;
  engine::Button& close =
      UiStyle::TextButton(frame.transform(), "CostumeProbCloseButton", "닫기", {120, 76}, UiStyle::ButtonColor::Red);
  UiStyle::RectOf(close.gameObject()).Place({1, 1}, {-6, 10}, {120, 76});
  engine::Text* columns[2] = {};
  for (int i = 0; i < 2; ++i) {
    engine::GameObject& box = UiStyle::Node(frame.transform(), "Column" + std::to_string(i));
    UiStyle::RectOf(box).Place({0.5f, 1}, {i == 0 ? -215.f : 215.f, -84}, {420, 536});
    UiStyle::InsetFrame(box);
    engine::Text& text = UiStyle::Label(box.transform(), "Odds", "", 17, engine::TextAlignH::Left);
    text.alignV = engine::TextAlignV::Top;
    UiStyle::RectOf(text.gameObject()).Stretch(14, 8, 10, 10);
    columns[i] = &text;
  }
  auto& view = root.AddComponent<UiCostumProbView>(*columns[0], *columns[1]);
  // The view owns the subscription and sits on the same root the lambda refers to.
  view.Own(close.onClick.Subscribe([&root] { root.SetActive(false); }));
  root.SetActive(false);
  ButtonSoundPlayer::AttachAll(view.transform());
  return view;
}

}  // namespace mageborn
