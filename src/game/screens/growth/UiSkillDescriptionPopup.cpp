/*
 * Fills a popup with one skill's data and keeps its figures current while it is open. Initialize
 * writes the fixed texts and pictures, subscribes to the player's stored awake count, level and
 * weapon copies for that skill, then runs the refresh chain. The refreshes read their numbers
 * through SkillGrowth and never change data; the two button handlers do, and on success they run
 * Initialize again. The row pointer is the shared state: the refreshes and button handlers do
 * nothing until Initialize has set it. Close drops the subscriptions, so a closed popup does no
 * work.
 */
#include "game/screens/growth/UiSkillDescriptionPopup.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/battle/player/PlayerStats.h"
#include "game/battle/player/WeaponView.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/CommonResourceContainer.h"
#include "game/framework/PopupManager.h"
#include "game/screens/growth/SkillGrowth.h"
#include "game/screens/growth/SkillTexts.h"
#include "game/screens/shell/UiTutorialManager.h"

namespace mageborn {

namespace {

// Rounds to one decimal, so 12.34 gives "12.3" and 120 gives "120.0". snprintf cuts the text at
// the buffer's size instead of writing past it.
std::string OneDecimal(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", v);
  return buffer;
}

// %g drops trailing zeros, so 5.0 prints as "5" and 1.5 as "1.5". It keeps six significant digits
// and turns to exponent form from a million up.
std::string Plain(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
  return buffer;
}

// A refusal whose message is empty is passed over silently.
void Alarm(SkillGrowth::Refusal refusal) {
  const std::string_view text = SkillGrowth::Message(refusal);
  if (!text.empty() && PopupManager::IsInstance()) PopupManager::Instance().ShowAlarmMessage(text);
}

// Initialize treats a null result as a skill without an awakening weapon and hides the weapon
// view.
const WeaponData* AwakeWeaponRow(const SkillTableData& row) {
  return TableManager::Instance().WeaponData().Find(row.awakeweaponidx);
}

}  // namespace

std::string UiSkillDescriptionPopup::DetailsText(const SkillTableData& data) {
  const SkillServerTable& skills = DatabaseManager::Instance().skillServerTable;
  // With the player's whole skill-damage bonus: what a cast would really do.
  const float ability = PlayerStats::GetSkillDamagePercentValue();
  // The same call with 0 and with 1 gives the two sides of the arrow. The results are fractions,
  // so 1.2 becomes 120.0%.
  const double now = skills.GetSkillDamagePer(data.id, 0, ability) * 100.0;
  const double next = skills.GetSkillDamagePer(data.id, 1, ability) * 100.0;
  return "데미지 : " + OneDecimal(now) + "% -> " + OneDecimal(next) + "%\n" + "쿨타임 : " + Plain(data.cooltime) +
         "\n" + "타겟수 : " + std::to_string(data.targetcount) + "\n" + "히트수 : " + std::to_string(data.hitcount) +
         "\n" + "범위 : " + Plain(data.targetrange) + "\n" + "마나 소모 : " + Plain(data.usecost) + "\n" +
         "각성 최대 : " + std::to_string(data.awakemaxnum) + "\n" + "스킬 타입 : " + data.skilltype;
}

// Keeps the address of data, not a copy, so the row must outlive its use here. The button handlers
// pass *row back in, which is harmless because row is then set to the value it already has.
void UiSkillDescriptionPopup::Initialize(const SkillTableData& data) {
  row = &data;
  gameObject().SetActive(true);
  transform().SetAsLastSibling();
  if (skillIcon) skillIcon->sprite = CommonResourceContainer::GetSkillIconSprite(data);
  if (skillFrame) skillFrame->sprite = SkillTexts::GradeFrame(data);
  if (skillName) skillName->text = SkillTexts::Name(data);
  if (skillDesc) skillDesc->text = data.skilldesc;
  const WeaponData* weapon = AwakeWeaponRow(data);
  if (weaponView != nullptr) {
    weaponView->gameObject().SetActive(weapon != nullptr);
    if (weapon != nullptr) weaponView->Initialize(weapon, nullptr);
  }

  // Without this, showing another skill would leave the previous one's subscriptions running, and
  // each repeat for the same skill would add another set.
  followed_.Clear();
  DatabaseManager& db = DatabaseManager::Instance();
  SkillServerTable& skills = db.skillServerTable;
  // The skill id is the index into the column. An id outside it gets no subscription, and its
  // texts are then filled by the direct refresh below. The new value is ignored because the
  // refresh reads it again through SkillGrowth.
  auto follow = [&](const char* column, void (UiSkillDescriptionPopup::*refresh)()) {
    auto& cells = skills.List(column);
    if (data.id >= 0 && static_cast<size_t>(data.id) < cells.size()) {
      followed_.Add(cells[static_cast<size_t>(data.id)].Subscribe([this, refresh](int) { (this->*refresh)(); }));
    }
  };
  follow(SkillServerTable::SkillAwakeNum, &UiSkillDescriptionPopup::RefreshAwake);
  follow(SkillServerTable::SkillLevel, &UiSkillDescriptionPopup::RefreshLevel);
  if (weapon != nullptr) {
    // Without a stored entry for the weapon there is no amount to follow, and the count is then
    // read by the refreshes alone.
    if (WeaponServerData* owned = db.weaponTable.GetWeaponData(weapon->stringid)) {
      followed_.Add(owned->amount.Subscribe([this](int) { RefreshWeaponCount(); }));
    }
  }
  // One call is enough, since RefreshAwake goes on to the weapon count and the level. It also
  // fills the texts when nothing could be subscribed.
  RefreshAwake();
}

// Runs the other two refreshes as well: the level text and level-up button depend on the cap and
// on whether the skill is learned, both of which are shown here too.
void UiSkillDescriptionPopup::RefreshAwake() {
  if (row == nullptr) return;
  SkillGrowth growth(DatabaseManager::Instance());
  const int awakes = growth.AwakeNum(row->id);
  if (awakeText)
    awakeText->text = "현재 각성 " + std::to_string(awakes) + "회 스킬 최대레벨 " + std::to_string(growth.Cap(row->id));
  if (awakeButtonDescription) awakeButtonDescription->text = growth.Learned(row->id) ? "각성" : "배우기";
  RefreshWeaponCount();
  RefreshLevel();
}

// A level below the cap enables the button: 9 of 10 can be raised, 10 of 10 cannot. The label
// tests for an unlearned skill first, so that wording wins over both the level-up and the maximum
// one.
void UiSkillDescriptionPopup::RefreshLevel() {
  if (row == nullptr) return;
  SkillGrowth growth(DatabaseManager::Instance());
  const int level = growth.Level(row->id), cap = growth.Cap(row->id);
  if (levelDescription) levelDescription->text = SkillTexts::Level(level, cap);
  const bool usable = level < cap;
  // Skill points are checked on the press, so the button says so rather than hiding.
  if (levelUpButton) levelUpButton->interactable = usable;
  if (levelupButtonDescription)
    levelupButtonDescription->text = !growth.Learned(row->id) ? "미습득" : usable ? "레벨업" : "최고레벨";
  // The damage figures are computed from the stored skill table, so they are rebuilt with each
  // level refresh.
  if (skillAbility) skillAbility->text = DetailsText(*row);
}

// The text reads owned/required and the button follows the same comparison: 3/5 disables it, 5/5
// and 7/5 enable it.
void UiSkillDescriptionPopup::RefreshWeaponCount() {
  if (row == nullptr) return;
  const int amount = SkillGrowth(DatabaseManager::Instance()).AwakeWeaponCount(*row);
  if (awakeDescription)
    awakeDescription->text = std::to_string(amount) + "/" + std::to_string(row->awakeweaponreqcount);
  if (awakeButton) awakeButton->interactable = amount >= row->awakeweaponreqcount;
}

// LevelUp makes the decision itself and reports why it refused. A refusal leaves the popup as it
// was, and the tutorial step is cleared only after a success.
void UiSkillDescriptionPopup::OnClickSkillUpgradeButton() {
  if (row == nullptr) return;
  const SkillGrowth::Refusal refusal = SkillGrowth(DatabaseManager::Instance()).LevelUp(row->id);
  if (refusal != SkillGrowth::Refusal::None) {
    Alarm(refusal);
    return;
  }
  Initialize(*row);
  UiTutorialManager::SetClear(TutorialStep::_5_SkillLevelUp);
}

// The tutorial step is cleared before the attempt, so a refused press clears it too.
void UiSkillDescriptionPopup::OnClickAwakeButton() {
  if (row == nullptr) return;
  UiTutorialManager::SetClear(TutorialStep::_10_GetSkill);
  const SkillGrowth::Refusal refusal = SkillGrowth(DatabaseManager::Instance()).Awaken(row->id);
  if (refusal != SkillGrowth::Refusal::None) {
    Alarm(refusal);
    return;
  }
  // A full Initialize instead of a refresh, so the weapon view and the subscriptions are also set
  // up from the data after the awakening.
  Initialize(*row);
}

// The object is hidden, not destroyed, and the next Initialize subscribes again and shows it.
void UiSkillDescriptionPopup::Close() {
  followed_.Clear();
  gameObject().SetActive(false);
}

// The two button labels arrive as pointers because they come from a search through children; the
// other parts are references and must exist.
UiSkillDescriptionPopup::UiSkillDescriptionPopup(const Parts& parts)
    : skillIcon(&parts.skillIcon),
      skillFrame(&parts.skillFrame),
      skillName(&parts.skillName),
      skillDesc(&parts.skillDesc),
      skillAbility(&parts.skillAbility),
      levelUpButton(&parts.levelUpButton),
      levelupButtonDescription(parts.levelupButtonDescription),
      awakeButton(&parts.awakeButton),
      awakeButtonDescription(parts.awakeButtonDescription),
      awakeText(&parts.awakeText),
      awakeDescription(&parts.awakeDescription),
      levelDescription(&parts.levelDescription),
      weaponView(&parts.weaponView) {}

// Builds the widgets first and the component last, because its constructor binds to them. The
// popup is returned hidden and appears with the first Initialize.
UiSkillDescriptionPopup& UiSkillDescriptionPopup::Build(engine::Transform& parent) {
  using engine::UiStyle;
  engine::GameObject& root = UiStyle::Node(parent, "UiSkillDescriptionPopup");
  UiStyle::RectOf(root).Stretch();
  auto& dim = root.AddComponent<engine::Image>();
  dim.color = engine::Color{0, 0, 0, 0.55f};
  engine::Image& frame = UiStyle::Panel(root.transform(), "Panel", {900, 600});
  // The call returns something inside the band, so the width is changed on its parent.
  UiStyle::RectOf(UiStyle::TitleBand(frame.transform(), "스킬 정보").transform().parent()->gameObject()).sizeDelta.x =
      -300;
  engine::Transform& panel = frame.transform();
  engine::Button& close = UiStyle::TextButton(panel, "CloseButton", "닫기", {120, 76}, UiStyle::ButtonColor::Red);
  UiStyle::RectOf(close.gameObject()).Place({1, 1}, {-6, 6}, {120, 76});

  engine::GameObject& iconFrame = UiStyle::Node(panel, "IconFrame");
  UiStyle::RectOf(iconFrame).Place({0, 1}, {30, -88}, {110, 110});
  auto& frameImage = iconFrame.AddComponent<engine::Image>();
  frameImage.fallbackColor = UiStyle::kInset;
  frameImage.cornerRadius = 14;
  // The picture is decoration and must not catch presses.
  frameImage.raycastTarget = false;
  engine::GameObject& icon = UiStyle::Node(iconFrame.transform(), "Icon");
  UiStyle::RectOf(icon).Stretch(14, 14, 14, 14);
  auto& iconImage = icon.AddComponent<engine::Image>();
  iconImage.preserveAspect = true;
  iconImage.raycastTarget = false;

  // Places a text from the panel's top left corner, with negative y going down: {160, -136} is 160
  // to the right and 136 below it. Top alignment lets a text of several lines, such as the ability
  // details, grow downwards.
  auto label = [&](const char* name, int size, engine::Vec2 at, engine::Vec2 box, bool bold) -> engine::Text& {
    engine::Text& t = UiStyle::Label(panel, name, "", size, engine::TextAlignH::Left, bold);
    t.alignV = engine::TextAlignV::Top;
    UiStyle::RectOf(t.gameObject()).Place({0, 1}, at, box);
    return t;
  };
  engine::Text& name = label("Name", 28, {160, -90}, {420, 40}, true);
  engine::Text& level = label("Level", 22, {600, -96}, {200, 32}, true);
  level.color = UiStyle::kGold;
  engine::Text& description = label("Description", 20, {160, -136}, {680, 60}, false);
  engine::Text& ability = label("Ability", 19, {30, -214}, {400, 260}, false);
  engine::Text& awakeText = label("AwakeText", 20, {460, -214}, {420, 30}, true);
  awakeText.color = UiStyle::kGold;

  WeaponView& weapon = WeaponView::Build(panel, {150, 180});
  UiStyle::RectOf(weapon.gameObject()).Place({0, 1}, {460, -256}, {150, 180});
  engine::Text& awakeCount = label("AwakeCount", 24, {630, -300}, {240, 36}, true);
  engine::Text& need = label("AwakeNeed", 18, {630, -264}, {240, 30}, false);
  need.text = "필요한 무기";

  engine::Button& awake = UiStyle::TextButton(panel, "AwakeButton", "각성", {200, 88}, UiStyle::ButtonColor::Purple);
  UiStyle::RectOf(awake.gameObject()).Place({0.5f, 0}, {-120, 24}, {200, 88});
  engine::Button& levelUp =
      UiStyle::TextButton(panel, "LevelUpButton", "레벨업", {200, 88}, UiStyle::ButtonColor::Green);
  UiStyle::RectOf(levelUp.gameObject()).Place({0.5f, 0}, {120, 24}, {200, 88});
  auto& popup = root.AddComponent<UiSkillDescriptionPopup>(
      Parts{iconImage, frameImage, name, description, ability, levelUp,
            levelUp.gameObject().GetComponentInChildren<engine::Text>(true), awake,
            awake.gameObject().GetComponentInChildren<engine::Text>(true), awakeText, awakeCount, level, weapon});
  // The popup owns these subscriptions, and the handlers hold a reference to it, so they must not
  // outlast it.
  popup.Own(close.onClick.Subscribe([&popup] { popup.Close(); }));
  popup.Own(awake.onClick.Subscribe([&popup] { popup.OnClickAwakeButton(); }));
  popup.Own(levelUp.onClick.Subscribe([&popup] { popup.OnClickSkillUpgradeButton(); }));
  root.SetActive(false);
  ButtonSoundPlayer::AttachAll(popup.transform());
  return popup;
}

}  // namespace mageborn
