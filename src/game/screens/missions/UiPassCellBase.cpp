/*
 * Draws one step of a pass ladder and pays its rewards, leaving to the derived cells what is
 * counted and how the second reward is earned. BuildRow lays out the widgets, adds the cell and
 * wires its buttons once; Initialize may then be called again and again to show another step in
 * the same row. From there two subscriptions' worth of changes drive the display: the collected
 * lists refresh the markers and the progress value refreshes the locks. Clicks go to the virtual
 * handlers, and payment passes through Pay, which turns the ladder's outcome into a message.
 */
#include "game/screens/missions/UiPassCellBase.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DatabaseManager.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/CommonUiContainer.h"
#include "game/framework/PopupManager.h"
#include "game/framework/Utils.h"
#include "game/screens/growth/UiGrowthScreen.h"

namespace mageborn {

namespace {

using engine::UiStyle;

constexpr engine::Vec2 kRow{900, 112};
constexpr float kIcon = 88;

void ShowIcon(engine::Image* icon, int type) {
  if (icon == nullptr) return;
  // Null: without the shared looks (boards built for a test) the plain colours stay and no icon shows.
  CommonUiContainer* ui = CommonUiContainer::InstanceOrNull();
  auto sprite = ui != nullptr ? ui->GetItemIcon(static_cast<Item_Type>(type)) : std::nullopt;
  // Assigned even when no icon was found, so that a reused cell does not keep the picture of its
  // previous step.
  icon->sprite = sprite.value_or("");
}

}  // namespace

void UiPassCellBase::Initialize(const PassInfo& info) {
  // Stored first, because Description, ShowMarkers and ShowLocks below read the member and not the
  // argument.
  passInfo = info;
  // Dropped before new ones are added; otherwise a reused cell would go on reacting to the lists
  // of its former step.
  disposables.Clear();
  ShowIcon(itemIcon_free.get(), info.rewardType_Free);
  ShowIcon(itemIcon_ad.get(), info.rewardType_IAP);
  if (itemAmount_free) itemAmount_free->text = Utils::ConvertBigFloat(info.rewardTypeValue_Free);
  if (itemAmount_ad) itemAmount_ad->text = Utils::ConvertBigFloat(info.rewardTypeValue_IAP);
  if (descriptionText) descriptionText->text = Description();
  // Without player data the pictures and texts are filled in, but the markers and locks keep their
  // present state.
  if (!DatabaseManager::IsInstance()) return;
  DatabaseManager& db = DatabaseManager::Instance();
  // The two tracks keep separate lists of collected steps, and the daily ladder keeps its lists in
  // another table. Either list changing redraws both markers.
  for (const std::string& key : {info.rewardType_Free_Key, info.rewardType_IAP_Key}) {
    engine::Observable<std::string>* list =
        info.IsDaily() ? db.dailyPassServerTable.GetTableData(key) : db.passServerTable.GetTableData(key);
    if (list != nullptr) disposables += list->SubscribeChanges([this](const std::string&) { ShowMarkers(); });
  }
  disposables += WatchProgress([this] { ShowLocks(); });
  // The current state is drawn by hand here, without counting on the new subscriptions to report
  // it.
  ShowMarkers();
  ShowLocks();
}

// Answers false without player data, so such a cell counts as locked. HasReward does the same and
// counts as not collected.
bool UiPassCellBase::CanGetReward() const {
  return DatabaseManager::IsInstance() && PassLadder(DatabaseManager::Instance()).CanGetReward(passInfo);
}

bool UiPassCellBase::HasReward(const std::string& key, int id) const {
  return DatabaseManager::IsInstance() && PassLadder(DatabaseManager::Instance()).HasReward(key, id);
}

void UiPassCellBase::ShowMarkers() {
  if (rewardedObject_Free) rewardedObject_Free->SetActive(HasReward(passInfo.rewardType_Free_Key, passInfo.id));
  if (rewardedObject_Ad) rewardedObject_Ad->SetActive(HasReward(passInfo.rewardType_IAP_Key, passInfo.id));
}

// Both padlocks follow progress alone. In the level pass a missing product does not show here; the
// player learns of it on pressing the second button.
void UiPassCellBase::ShowLocks() {
  const bool open = CanGetReward();
  if (lockIcon_Free) lockIcon_Free->SetActive(!open);
  if (lockIcon_Ad) lockIcon_Ad->SetActive(!open);
  if (gaugeImage) gaugeImage->SetActive(open);
}

void UiPassCellBase::Alarm(const std::string& text) { PopupManager::Instance().ShowAlarmMessage(text); }

// True means paid, and the success message is then left to the caller; the refusals are announced
// here. The locked text comes from the caller because the ladders count different things. Without
// player data the result is a silent false.
bool UiPassCellBase::Pay(const PassInfo& info, PassLadder::Track track, const char* lockedText) {
  if (!DatabaseManager::IsInstance()) return false;
  switch (PassLadder(DatabaseManager::Instance()).Collect(info, track)) {
    case PassLadder::Outcome::Paid:
      return true;
    case PassLadder::Outcome::Locked:
      Alarm(lockedText);
      return false;
    case PassLadder::Outcome::Collected:
      Alarm(AlreadyReceived);
      return false;
    case PassLadder::Outcome::UnknownKind:
      Alarm(RewardDataError);
      return false;
  }
  return false;
}

void UiPassCellBase::GetFreeReward() {
  // The free track works alike on both ladders, so one method serves them and only the locked
  // message depends on the kind of step.
  if (Pay(passInfo, PassLadder::Track::Free, passInfo.IsDaily() ? NotEnoughKills : NotEnoughLevel)) Alarm(Received);
}

engine::GameObject& UiPassCellBase::BuildRoot(engine::Transform& parent, const char* name) {
  return UiGrowthScreen::ListRow(parent, name, kRow);
}

UiPassCellBase::UiPassCellBase(const Parts& parts)
    : itemIcon_free(&parts.free.icon),
      itemIcon_ad(&parts.second.icon),
      itemAmount_free(&parts.free.amount),
      itemAmount_ad(&parts.second.amount),
      lockIcon_Free(&parts.free.lock),
      lockIcon_Ad(&parts.second.lock),
      rewardedObject_Free(&parts.free.marker),
      rewardedObject_Ad(&parts.second.marker),
      gaugeImage(&parts.gaugeImage),
      descriptionText(&parts.descriptionText),
      freeButton(&parts.free.button),
      adButton(&parts.second.button) {}

UiPassCellBase::Parts UiPassCellBase::Lay(engine::Transform& row, const char* secondLabel) {
  // What unlocks the step, lit once it is reached.
  engine::GameObject& step = UiStyle::Node(row, "Step");
  UiStyle::RectOf(step).Place({0, 0.5f}, {12, 0}, {170, 88});
  auto& stepBack = step.AddComponent<engine::Image>();
  stepBack.color = engine::Color::Rgba8(24, 18, 36);
  stepBack.cornerRadius = 12;
  stepBack.raycastTarget = false;
  engine::GameObject& reached = UiStyle::Node(step.transform(), "Reached");
  UiStyle::RectOf(reached).Stretch();
  auto& glow = reached.AddComponent<engine::Image>();
  glow.color = engine::Color{UiStyle::kGoldDark.r, UiStyle::kGoldDark.g, UiStyle::kGoldDark.b, 0.85f};
  glow.cornerRadius = 12;
  glow.frameColor = UiStyle::kGold;
  glow.frameWidth = 2;
  glow.raycastTarget = false;
  engine::Text& description = UiStyle::Label(step.transform(), "Description", "", 26, engine::TextAlignH::Center, true);
  UiStyle::RectOf(description.gameObject()).Stretch(4, 4, 4, 4);
  // The text shrinks from 26 down to 16 to fit the box, which keeps longer captions inside the
  // step.
  description.bestFit = true;
  description.bestFitMin = 16;

  // Makes one reward group at the given x of the row. The button is a child of the row, not of the
  // icon frame, so its place is counted from the row too. For the free reward at 210 the icon ends
  // at 298 and the button spans 314 to 484; for the second at 560 the button spans 664 to 834,
  // within the row's 900.
  auto reward = [&row](const char* label, float x, UiStyle::ButtonColor color) -> Reward {
    engine::GameObject& frame = UiStyle::Node(row, "Reward");
    UiStyle::RectOf(frame).Place({0, 0.5f}, {x, 0}, {kIcon, kIcon});
    UiStyle::InsetFrame(frame, UiStyle::kGold);
    engine::GameObject& iconObject = UiStyle::Node(frame.transform(), "Icon");
    UiStyle::RectOf(iconObject).Stretch(10, 26, 10, 6);
    auto& icon = iconObject.AddComponent<engine::Image>();
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    icon.fallbackColor = engine::Color::Rgba8(120, 110, 150);
    engine::Text& amount = UiStyle::Label(frame.transform(), "Amount", "", 16, engine::TextAlignH::Center, true);
    UiStyle::RectOf(amount.gameObject()).Place({0.5f, 0}, {0, 2}, {kIcon - 6, 22});
    amount.outline = 2;
    amount.bestFit = true;
    amount.bestFitMin = 10;

    engine::GameObject& marker = UiStyle::Node(frame.transform(), "Received");
    UiStyle::RectOf(marker).Stretch();
    auto& shade = marker.AddComponent<engine::Image>();
    shade.color = engine::Color{0, 0, 0, 0.6f};
    shade.cornerRadius = 10;
    shade.raycastTarget = false;
    engine::GameObject& check = UiStyle::Node(marker.transform(), "Check");
    UiStyle::RectOf(check).Place({0.5f, 0.5f}, {0, 4}, {56, 56});
    auto& tick = check.AddComponent<engine::Image>();
    tick.sprite = "images/ui/checkmark";
    tick.fallbackColor = UiStyle::kGold;
    tick.preserveAspect = true;
    tick.raycastTarget = false;
    // Hidden until ShowMarkers finds the step's id among the collected ones.
    marker.SetActive(false);

    engine::GameObject& lock = UiStyle::Node(frame.transform(), "Lock");
    UiStyle::RectOf(lock).Place({1, 1}, {8, 8}, {36, 36});
    auto& padlock = lock.AddComponent<engine::Image>();
    padlock.sprite = "images/ui/lock";
    padlock.fallbackColor = engine::Color::Rgba8(90, 90, 100);
    padlock.preserveAspect = true;
    padlock.raycastTarget = false;

    engine::Button& button = UiStyle::TextButton(row, "Button", label, {170, 72}, color);
    UiStyle::RectOf(button.gameObject()).Place({0, 0.5f}, {x + kIcon + 16, 0}, {170, 72});
    if (auto* text = button.gameObject().GetComponentInChildren<engine::Text>(true)) text->fontSize = 22;
    return {icon, amount, lock, marker, button};
  };
  const Reward free = reward(FreeLabel, 210, UiStyle::ButtonColor::Green);
  return {reached, description, free, reward(secondLabel, 560, UiStyle::ButtonColor::Purple)};
}

// Runs once per cell, at building. The handlers read passInfo when pressed, so a cell reused for
// another step needs no new wiring.
void UiPassCellBase::Wire(UiPassCellBase& cell) {
  cell.Own(cell.freeButton->onClick.Subscribe([&cell] { cell.OnClickFreeRewardButton(); }));
  cell.Own(cell.adButton->onClick.Subscribe([&cell] { cell.OnClickAdRewardButton(); }));
  ButtonSoundPlayer::AttachAll(cell.transform());
}

}  // namespace mageborn
