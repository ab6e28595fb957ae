/*
 * Runs one upgrade row from its sheet data to the paid purchase. Build lays out the widgets, and
 * Initialize must follow, since it creates the upgrade_ that the purchase and display methods test
 * before they work. From then on two subscriptions drive the display: the stat's level goes
 * through ShowLevel, and the balance that pays for it through RefreshButton. A press starts the
 * Hold routine, which buys through UpgradeStatus until the release or a refused purchase, and both
 * ways out meet in EndHold, which asks for the save.
 */
#include "game/screens/growth/UiStatusUpgradeCell.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/StatusSettingData.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/CommonString.h"
#include "game/framework/CommonUiContainer.h"
#include "game/framework/PopupManager.h"
#include "game/framework/RoutineExecuter.h"
#include "game/framework/SoundManager.h"
#include "game/framework/Utils.h"
#include "game/screens/growth/UiGrowthScreen.h"
#include "game/screens/shell/UiTutorialManager.h"

namespace mageborn {

namespace {

// Turns a fraction into percent, 0.25 into "25.00"; the caller adds the sign. The largest float
// times 100 has 41 digits, so with minus, point, two decimals and terminator it takes 46 of the 48
// bytes.
std::string Percent(float v) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(v) * 100.0);
  return buffer;
}

std::string Whole(float v) {
  // Cut toward zero like an integer cast, without the overflow of one.
  char buffer[48];
  // The cut has to come before printing, because "%.0f" alone rounds: 2.7 must read "2", not "3".
  std::snprintf(buffer, sizeof buffer, "%.0f", std::trunc(static_cast<double>(v)));
  return buffer;
}

// The shared status icon list, or the same generated pictures when the list is not up yet.
std::string StatusIconOf(int statustype) {
  if (CommonUiContainer::IsInstance()) {
    const auto& icons = CommonUiContainer::Instance().statusIcon;
    // A type outside the shared list gives an empty name; the numbered path below serves only
    // while there is no container at all.
    if (statustype >= 0 && static_cast<size_t>(statustype) < icons.size())
      return icons[static_cast<size_t>(statustype)];
    return "";
  }
  return "images/icon/skill/skill_" + std::to_string(statustype);
}

}  // namespace

// At the top level `next` is ignored, so the caller may pass whatever the table gives for one
// level more. Plain stats lose their fraction: 10.9 and 12.5 read "10->12".
std::string UiStatusUpgradeCell::Description(bool percent, float value, float next, bool maxLevel) {
  if (percent) return Percent(value) + (maxLevel ? "%(MAX)" : "%->" + Percent(next) + "%");
  return Whole(value) + (maxLevel ? "(MAX)" : "->" + Whole(next));
}

// Meant to run once per cell: each call adds another set of subscriptions, and a second set on the
// button would start two holds per press. The row is kept by pointer, so it must outlive the cell.
void UiStatusUpgradeCell::Initialize(const StatusSettingData& row) {
  statusData = &row;
  DatabaseManager& db = DatabaseManager::Instance();
  // Made before anything is subscribed, because ShowLevel and RefreshButton return at once without
  // it.
  upgrade_.emplace(db, row);
  const auto where = upgrade_->where();
  // A row paid with stat points matches neither this test nor the next, so it shows no icon.
  if (coinIcon) coinIcon->SetActive(where == StatusUpgrade::Where::Gold);
  if (memoryIcon) memoryIcon->SetActive(where == StatusUpgrade::Where::Memory);
  if (statusIcon) statusIcon->sprite = StatusIconOf(row.statustype);
  if (statusNameText) statusNameText->text = CommonString::GetStatusName(row.statustype);
  if (auto* level = db.statusTable.GetTableData(row.key)) Own(level->Subscribe([this](int l) { ShowLevel(l); }));
  // Null stands for gold, which is a float in goodsTable; the other two currencies are int entries
  // of statusTable, hence the two branches below.
  const char* currency = where == StatusUpgrade::Where::Gold     ? nullptr
                         : where == StatusUpgrade::Where::Memory ? StatusTable::Memory
                                                                 : StatusTable::StatPoint;
  if (currency != nullptr) {
    Own(db.statusTable.GetTableData(currency)->Subscribe([this](int) { RefreshButton(); }));
  } else {
    Own(db.goodsTable.GetTableData(GoodsTable::Gold)->Subscribe([this](float) { RefreshButton(); }));
  }
  if (upgradeButton) {
    Own(upgradeButton->onPointerDown.Subscribe([this] { PointerDown(); }));
    Own(upgradeButton->onPointerUp.Subscribe([this] { PointerUp(); }));
  }
}

void UiStatusUpgradeCell::ShowLevel(int level) {
  if (!upgrade_) return;
  const StatusTable& status = DatabaseManager::Instance().statusTable;
  const float v = status.GetStatusValue(statusData->key, level);
  const float w = status.GetStatusValue(statusData->key, level + 1);
  const bool max = IsMaxLevel();
  if (upgrade_->where() == StatusUpgrade::Where::Gold) {
    upgradePrice_gold = upgrade_->GoldPrice();
    // A price past what the large-number text can hold is not a price a player can pay.
    if (priceText)
      priceText->text =
          upgradePrice_gold && !max ? Utils::ConvertBigFloat(static_cast<float>(*upgradePrice_gold)) : "-";
  } else if (priceText) {
    // Fixed text: rows paid with points or fragments do not ask upgrade_ for a price, and
    // upgradePrice_gold stays empty for them.
    priceText->text = "1개";
  }
  if (descriptionText) descriptionText->text = Description(statusData->ispercent, v, w, max);
  if (levelText) levelText->text = "Lv : " + std::to_string(level);
  // The level decides the label and whether another purchase is allowed, so the button is redrawn
  // here too, not only when the balance moves.
  RefreshButton();
}

bool UiStatusUpgradeCell::IsMaxLevel() const { return upgrade_ && upgrade_->IsMaxLevel(); }

void UiStatusUpgradeCell::RefreshButton() {
  if (!upgrade_ || !upgradeButton) return;
  const bool max = IsMaxLevel();
  const bool can = upgrade_->Check() == StatusUpgrade::Refusal::None;
  if (upgradeText) upgradeText->text = max ? MaxLevelLabel : UpgradeLabel;
  if (auto* image = upgradeButton->gameObject().GetComponent<engine::Image>()) {
    // Grey covers both the top level and a purchase that is refused for now; the label tells the
    // two apart.
    image->sprite = engine::UiStyle::ButtonSprite(max   ? engine::UiStyle::ButtonColor::Grey
                                                  : can ? engine::UiStyle::ButtonColor::Green
                                                        : engine::UiStyle::ButtonColor::Grey);
  }
  // A hold in progress keeps its button until its own purchase fails.
  if (!holding_) upgradeButton->interactable = can;
}

// Asks without buying. With showPopup false a refusal raises no alarm, though at the top level the
// button's label is still rewritten.
bool UiStatusUpgradeCell::CanUpgrade(bool showPopup) {
  if (!upgrade_) return false;
  const StatusUpgrade::Refusal refusal = upgrade_->Check();
  if (refusal == StatusUpgrade::Refusal::MaxLevel && upgradeText) upgradeText->text = MaxLevelLabel;
  if (refusal != StatusUpgrade::Refusal::None && showPopup && PopupManager::IsInstance()) {
    PopupManager::Instance().ShowAlarmMessage(StatusUpgrade::Message(refusal));
  }
  return refusal == StatusUpgrade::Refusal::None;
}

bool UiStatusUpgradeCell::UpgradeStatus() {
  if (!CanUpgrade(true)) return false;
  const bool paidInGold = upgrade_->where() == StatusUpgrade::Where::Gold;
  // A hold buys fifty times a second: the click collapses so the hold sounds as a steady tick.
  // Null: silent where no sound manager was made (scenes built for a test or a tool).
  if (SoundManager* sound = SoundManager::InstanceOrNull()) sound->PlaySound(SoundManager::buttonSoundName, true);
  // Upgrade gives its own verdict after the check above. A refusal here raises no alarm and counts
  // nothing, and the false it returns ends the hold.
  if (upgrade_->Upgrade() != StatusUpgrade::Refusal::None) return false;
  if (paidInGold) UiTutorialManager::SetClear(TutorialStep::_4_AbilityUp);
  // Counts paid steps only, so that EndHold can tell whether there is anything to save.
  ++boughtThisHold_;
  return true;
}

void UiStatusUpgradeCell::PointerDown() {
  // A second press with no release between them closes the first hold, save included, before the
  // new handle replaces the old one.
  if (holding_) EndHold();
  // The flag and the count are set before StartRoutine because the first purchase runs inside it.
  // Set afterwards, they would wipe out the purchase just counted, or mark a hold as running that
  // a refusal had already ended.
  holding_ = true;
  boughtThisHold_ = 0;
  holdRoutine_ = RoutineExecuter::Instance().StartRoutine(Hold(this));
  // A first purchase that fails ends the routine before it is handed back.
  if (!holding_) holdRoutine_ = {};
}

// May come with no hold running, as when a refused purchase ended it before the finger lifted;
// then it does nothing, and no second save is asked for.
void UiStatusUpgradeCell::PointerUp() {
  if (holding_) EndHold();
}

// A release within the first second leaves a single purchase. Held for three seconds, it buys at
// 0, at 1 and then up to 100 times more, about 102 in all.
engine::Routine UiStatusUpgradeCell::Hold(UiStatusUpgradeCell* self) {
  if (self->UpgradeStatus()) {
    co_await engine::Wait(FirstRepeatWait);
    while (self->UpgradeStatus()) co_await engine::Wait(RepeatWait);
  }
  // A failed purchase ends the hold with no release to come: the save starts here.
  if (self->upgradeButton) self->upgradeButton->interactable = false;
  // Emptied first, so that EndHold does not ask the host to stop the very routine that is calling
  // it.
  self->holdRoutine_ = {};
  self->EndHold();
}

void UiStatusUpgradeCell::EndHold() {
  // Null: the host may be gone first while the game shuts down.
  RoutineExecuter* host = RoutineExecuter::InstanceOrNull();
  if (host != nullptr && holdRoutine_) host->StopRoutine(holdRoutine_);
  holdRoutine_ = {};
  // Must be cleared before RefreshButton, which leaves interactable alone during a hold; in the
  // other order the button would keep its old state.
  holding_ = false;
  // A hold of 40 purchases asks for one save, and a press that bought nothing asks for none.
  if (boughtThisHold_ > 0) SyncToServer();
  boughtThisHold_ = 0;
  RefreshButton();
}

void UiStatusUpgradeCell::SyncToServer() {
  if (upgrade_) upgrade_->ScheduleSave();
}

// The routine runs on RoutineExecuter with a raw pointer to this cell, so it would go on buying
// for a hidden or destroyed cell if the hold were not ended here.
void UiStatusUpgradeCell::OnDisable() { PointerUp(); }
void UiStatusUpgradeCell::OnDestroy() { PointerUp(); }

UiStatusUpgradeCell::UiStatusUpgradeCell(const Parts& parts)
    : statusIcon(&parts.statusIcon),
      levelText(&parts.levelText),
      statusNameText(&parts.statusNameText),
      descriptionText(&parts.descriptionText),
      priceText(&parts.priceText),
      upgradeText(parts.upgradeText),
      upgradeButton(&parts.upgradeButton),
      coinIcon(&parts.coinIcon),
      memoryIcon(&parts.memoryIcon) {}

UiStatusUpgradeCell& UiStatusUpgradeCell::Build(engine::Transform& parent) {
  using engine::UiStyle;
  engine::GameObject& root = UiGrowthScreen::ListRow(parent, "UiStatusUpgradeCell", {700, 104});
  engine::Image& iconImage = UiGrowthScreen::IconFrame(root.transform(), 80, 8);

  engine::Text& name = UiStyle::Label(root.transform(), "Name", "", 24, engine::TextAlignH::Left, true);
  UiStyle::RectOf(name.gameObject()).Place({0, 1}, {104, -10}, {280, 36});
  engine::Text& level = UiStyle::Label(root.transform(), "Level", "Lv : 1", 20, engine::TextAlignH::Right, true);
  UiStyle::RectOf(level.gameObject()).Place({1, 1}, {-206, -12}, {140, 32});
  level.color = UiStyle::kGold;
  engine::Text& description = UiStyle::Label(root.transform(), "Description", "", 22, engine::TextAlignH::Left);
  UiStyle::RectOf(description.gameObject()).Place({0, 0}, {104, 12}, {330, 34});

  // The button carries its label over the price, with the coin or the fragment beside it.
  engine::Button& button =
      UiStyle::TextButton(root.transform(), "UpgradeButton", UpgradeLabel, {180, 88}, UiStyle::ButtonColor::Green);
  UiStyle::RectOf(button.gameObject()).Place({1, 0.5f}, {-10, 0}, {180, 88});
  // UpgradeStatus plays the click itself, once per purchase, so this button is registered before
  // AttachAll goes over the row.
  ButtonSoundPlayer::OwnSound(button);
  // The search may find no label, which is why Parts takes this one as a pointer and its users
  // test upgradeText.
  engine::Text* label = button.gameObject().GetComponentInChildren<engine::Text>(true);
  if (label) {
    label->fontSize = 20;
    UiStyle::RectOf(label->gameObject()).Stretch(8, 40, 8, 6);
  }
  engine::GameObject& priceRow = UiStyle::Node(button.transform(), "PriceRow");
  UiStyle::RectOf(priceRow).Stretch(10, 8, 10, 46);
  // Both icons take the same spot, as Initialize shows at most one of them. They are no raycast
  // targets, so a press on an icon still counts for the button.
  auto mark = [&](const char* name, const char* sprite) -> engine::GameObject& {
    engine::GameObject& node = UiStyle::Node(priceRow.transform(), name);
    UiStyle::RectOf(node).Place({0, 0.5f}, {4, 0}, {28, 28});
    auto& image = node.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.preserveAspect = true;
    image.raycastTarget = false;
    return node;
  };
  engine::GameObject& coin = mark("CoinIcon", "images/icon/goods/gold");
  engine::GameObject& memory = mark("MemoryIcon", "images/icon/goods/memory_piece");
  engine::Text& price = UiStyle::Label(priceRow.transform(), "Price", "", 20, engine::TextAlignH::Center, true);
  UiStyle::RectOf(price.gameObject()).Stretch(30, 0, 0, 0);
  price.outline = 2;
  // Parts is filled by position, and level comes before name. Four neighbours are all Text
  // references, so a swapped pair would compile and show up only as text in the wrong place.
  auto& cell = root.AddComponent<UiStatusUpgradeCell>(
      Parts{iconImage, level, name, description, price, label, button, coin, memory});
  ButtonSoundPlayer::AttachAll(cell.transform());
  return cell;
}

}  // namespace mageborn
