/*
 * Shows one mission's progress and pays its reward. Initialize binds the row and subscribes to the
 * counter and the button; after that, each update goes through Show, which reads the counter
 * afresh and derives gauge, reward and button from it. Counter changes redraw only an active cell,
 * and OnEnable catches up on those that came while it was hidden. The order of siblings is the
 * order of the list, so a cell moves itself when it turns collectable and after a claim.
 */
#include "game/screens/missions/UiDailyMissionCell.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DailyMissionClaim.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/DailyMissionData.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/CommonUiContainer.h"
#include "game/framework/PopupManager.h"
#include "game/framework/SoundManager.h"
#include "game/screens/growth/UiGrowthScreen.h"
#include "game/screens/shell/UiTutorialManager.h"

namespace mageborn {

namespace {

constexpr const char* kGoldUse = "GoldUse";

}  // namespace

void UiDailyMissionCell::Initialize(const DailyMissionData& row) {
  tableData = &row;
  if (title) title->text = row.title;
  if (!subscribed_ && DatabaseManager::IsInstance()) {
    if (auto* counter = DatabaseManager::Instance().dailyMissionTable.GetTableData(row.stringid)) {
      subscribed_ = true;
      Own(counter->SubscribeChanges([this](const int&) {
        if (gameObject().activeInHierarchy()) Show();
      }));
    }
  }
  if (getButton) Own(getButton->onClick.Subscribe([this] { OnClickGetButton(); }));
  Show();
}

// Build adds the component before Initialize binds a row, so an enable can come with nothing to
// show yet.
void UiDailyMissionCell::OnEnable() {
  if (tableData != nullptr) Show();
}

void UiDailyMissionCell::Show() {
  if (tableData == nullptr || !DatabaseManager::IsInstance()) return;
  const int counter = DatabaseManager::Instance().dailyMissionTable.Value(tableData->stringid);
  const int require = tableData->rewardrequire;
  // Whole multiples of the requirement: a counter of 250 against 100 gives 2, so a rewardvalue of
  // 5 is shown as 10 and the button can be pressed.
  getAmountFactor = DailyMissionClaim::Factor(counter, require);
  if (gaugeText) gaugeText->text = std::to_string(counter) + "/" + std::to_string(require);
  if (getButton) getButton->interactable = getAmountFactor > 0;
  if (rewardNum)
    rewardNum->text = std::to_string(static_cast<long long>(tableData->rewardvalue) * getAmountFactor) + "개";
  // Up once, when it turns collectable: moved on every raise, the rows would trade places at
  // each kill.
  const bool collectable = getAmountFactor > 0;
  if (collectable && !collectable_) transform().SetAsFirstSibling();
  // Stored when false as well, so that once a claim has used up the counter, the next fill moves
  // the row to the top again.
  collectable_ = collectable;
}

void UiDailyMissionCell::OnClickGetButton() {
  if (tableData == nullptr || !DatabaseManager::IsInstance()) return;
  // The result of Claim decides, not the getAmountFactor last shown; zero or less means no
  // message, no sound and no move.
  const long long gems = DailyMissionClaim(DatabaseManager::Instance(), *tableData).Claim();
  if (gems <= 0) return;
  if (PopupManager::IsInstance())
    PopupManager::Instance().ShowAlarmMessage("보석 " + std::to_string(gems) + "개 획득!!");
  SoundManager::Play(engine(), kGoldUse);
  Show();
  // Show can send the row to the top, so the move to the bottom comes after it and has the last
  // word.
  transform().SetAsLastSibling();
  UiTutorialManager::SetClear(TutorialStep::_7_MissionReward);
}

UiDailyMissionCell::UiDailyMissionCell(const Parts& parts)
    : title(&parts.title), gaugeText(&parts.gaugeText), rewardNum(&parts.rewardNum), getButton(&parts.getButton) {}

UiDailyMissionCell& UiDailyMissionCell::Build(engine::Transform& parent) {
  using engine::UiStyle;
  engine::GameObject& root = UiGrowthScreen::ListRow(parent, "UiDailyMissionCell", {900, 104});
  engine::Image& icon = UiGrowthScreen::IconFrame(root.transform(), 80, 10, 14);
  if (CommonUiContainer::IsInstance()) icon.sprite = CommonUiContainer::Instance().blueStone;
  engine::Text& reward =
      UiStyle::Label(*icon.transform().parent(), "RewardNum", "", 14, engine::TextAlignH::Center, true);
  UiStyle::RectOf(reward.gameObject()).Place({0.5f, 0}, {0, 2}, {80, 22});
  reward.outline = 2;

  engine::Text& name = UiStyle::Label(root.transform(), "Title", "", 24, engine::TextAlignH::Left, true);
  UiStyle::RectOf(name.gameObject()).Place({0, 1}, {104, -12}, {480, 36});
  name.color = UiStyle::kGold;
  engine::Text& gauge = UiStyle::Label(root.transform(), "Gauge", "", 22, engine::TextAlignH::Left);
  UiStyle::RectOf(gauge.gameObject()).Place({0, 0}, {104, 14}, {480, 34});

  engine::Button& button =
      UiStyle::TextButton(root.transform(), "GetButton", GetLabel, {160, 88}, UiStyle::ButtonColor::Green);
  UiStyle::RectOf(button.gameObject()).Place({1, 0.5f}, {-10, 0}, {160, 88});
  // Filled by position: the first three are all Text references, so a swapped pair would still
  // compile.
  auto& cell = root.AddComponent<UiDailyMissionCell>(Parts{name, gauge, reward, button});
  ButtonSoundPlayer::AttachAll(cell.transform());
  return cell;
}

}  // namespace mageborn
