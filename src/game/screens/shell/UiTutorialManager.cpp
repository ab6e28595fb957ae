#include "game/screens/shell/UiTutorialManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DatabaseManager.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/SoundManager.h"
#include "game/modes/GameManager.h"
#include "game/screens/shell/UiManagerDescription.h"

namespace mageborn {

using engine::UiStyle;

void UiTutorialManager::SetClear(TutorialStep step) {
  if (!TutorialProgress::SetClear(step)) return;
  if (step != TutorialStep::_6_Level5) return;
  // Null: the guide lives on the field's shell; boards opened without it (tests) show none.
  if (UiManagerDescription* guide = UiManagerDescription::InstanceOrNull()) {
    guide->SetManagerDescription(ManagerDescriptionType::statusDescription);
  }
}

int UiTutorialManager::RewardFor(int step) const {
  return step == static_cast<int>(TutorialStep::_12_ClearGoblin) ? lastRewardGemNum : rewardGemNum;
}

void UiTutorialManager::Start() { Subscribe(); }

void UiTutorialManager::Subscribe() {
  if (!DatabaseManager::IsInstance()) return;
  if (TutorialProgress::IsAllCleared()) {
    Refresh(TutorialProgress::CurrentStep());
    return;
  }
  DatabaseManager& db = DatabaseManager::Instance();
  if (auto* step = db.userInfoTable.GetTableData(UserInfoTable::tutorialCurrentStep)) {
    Own(step->Subscribe([this](float value) { Refresh(static_cast<int>(value)); }));
  }
  if (auto* flags = db.userInfoTable.GetTableData(UserInfoTable::tutorialClearFlags)) {
    Own(flags->SubscribeChanges([this](float) { Refresh(TutorialProgress::CurrentStep()); }));
  }
  if (auto* kills = db.userInfoTable.GetTableData(UserInfoTable::dailyEnemyKillCount)) {
    lastKillCount_ = kills->Value();
    Own(kills->SubscribeChanges([this](float current) {
      const float previous = lastKillCount_;
      lastKillCount_ = current;
      if (current > previous) SetClear(TutorialStep::_3_KillEnemy);
    }));
  }
  // At or above, not exactly: a level that skips 5 or 20 in one change, or a flag write that was
  // lost, would otherwise stall the chain for good.
  if (auto* level = db.statusTable.GetTableData(StatusTable::Level)) {
    Own(level->Subscribe([](int value) {
      if (value >= 5) SetClear(TutorialStep::_6_Level5);
      if (value >= 20) SetClear(TutorialStep::_11_Level20);
    }));
  }
}

void UiTutorialManager::Refresh(int step) {
  if (step == static_cast<int>(TutorialStep::Clear)) {
    isAllCleared = true;
    if (rootObject != nullptr) rootObject->SetActive(false);
    return;
  }
  // The tasks are the field's (portals, hunting, the menus): inside a play mode they would only
  // mislead and take the controls band the mode needs. The chain waits for the way back.
  // Null: boards built without a game manager (tests, tools) count as the field.
  const GameManager* gm = GameManager::InstanceOrNull();
  if (rootObject != nullptr) rootObject->SetActive(gm == nullptr || gm->IsNormalField());
  const bool done = TutorialProgress::IsTask(step) && TutorialProgress::IsCleared(step);
  if (rewardButton != nullptr) rewardButton->gameObject().SetActive(done);
  // The task's text gives the button its corner while it shows.
  if (description != nullptr) {
    UiStyle::RectOf(description->gameObject()).sizeDelta.x = done ? Width - kButtonWidth - 28 : Width - 24;
  }
  if (rewardText != nullptr) rewardText->text = "보상 " + std::to_string(RewardFor(step));
  if (description != nullptr) description->text = TutorialProgress::TaskText(step, lastRewardGemNum);
}

void UiTutorialManager::OnClickReward() {
  if (!DatabaseManager::IsInstance() || isAllCleared) return;
  const int step = TutorialProgress::CurrentStep();
  // Only a task of the chain that is marked done pays, whatever the button showed.
  if (!TutorialProgress::IsTask(step) || !TutorialProgress::IsCleared(step)) return;
  if (animator != nullptr) animator->SetTrigger("Anim");
  // Null: silent where no sound manager was made (scenes built for a test or a tool).
  if (SoundManager* sound = SoundManager::InstanceOrNull()) sound->PlaySound(RewardSound);

  DatabaseManager& db = DatabaseManager::Instance();
  db.goodsTable.AddLocalData(GoodsTable::BlueStone, static_cast<float>(RewardFor(step)));
  db.userInfoTable.SetLocal(UserInfoTable::tutorialCurrentStep, static_cast<float>(step * 2));
  db.SendTransaction({db.goodsTable.Operation(std::vector<std::string>{GoodsTable::BlueStone}),
                      db.userInfoTable.Operation(std::vector<std::string>{UserInfoTable::tutorialCurrentStep})},
                     true, {}, {});
}

UiTutorialManager& UiTutorialManager::Build(engine::Transform& canvas) {
  // Its place on the canvas is the HUD layout's.
  engine::GameObject& holder = UiStyle::Node(canvas, "UiTutorialPanel");
  UiStyle::RectOf(holder).Place({0, 0}, {544, 158}, {Width, Height});
  engine::Image& root = UiStyle::Panel(holder.transform(), "TutorialRoot", {Width, Height});
  UiStyle::RectOf(root.gameObject()).Stretch(0, 0, 0, 0);
  root.color = root.color.WithAlpha(0.85f);
  auto& animator = root.gameObject().AddComponent<engine::UiAnimator>();
  animator.Add("Anim", {engine::UiAnimation::Kind::PopIn, 0.3f});

  // The reward along the top right, the task's text under it, the button in the bottom right.
  engine::Text& text = UiStyle::Label(root.transform(), "Description", "", 16, engine::TextAlignH::Left);
  UiStyle::RectOf(text.gameObject()).Place({0, 0}, {12, 8}, {Width - 24, Height - 40});
  text.wrap = true;
  text.bestFit = true;
  text.bestFitMin = 12;

  engine::GameObject& reward = UiStyle::Node(root.transform(), "Reward");
  UiStyle::RectOf(reward).Place({1, 1}, {-8, -6}, {kButtonWidth, 26});
  engine::GameObject& gem = UiStyle::Node(reward.transform(), "Gem");
  UiStyle::RectOf(gem).Place({0, 0.5f}, {0, 0}, {24, 24});
  auto& icon = gem.AddComponent<engine::Image>();
  icon.sprite = "images/icon/goods/blue_stone";
  icon.preserveAspect = true;
  icon.raycastTarget = false;
  engine::Text& amount = UiStyle::Label(reward.transform(), "RewardText", "", 16, engine::TextAlignH::Left, true);
  UiStyle::RectOf(amount.gameObject()).Place({0, 0.5f}, {28, 0}, {kButtonWidth - 28, 26});
  amount.color = UiStyle::kGold;

  engine::Button& button = UiStyle::TextButton(root.transform(), RewardButtonLabel, RewardButtonLabel,
                                               {kButtonWidth, UiStyle::kMinTouch}, UiStyle::ButtonColor::Green);
  UiStyle::RectOf(button.gameObject()).Place({1, 0}, {-8, 8}, {kButtonWidth, UiStyle::kMinTouch});
  if (auto* label = button.gameObject().GetComponentInChildren<engine::Text>(true)) label->fontSize = 22;
  button.gameObject().SetActive(false);
  auto& manager = holder.AddComponent<UiTutorialManager>(Parts{root.gameObject(), text, amount, button, animator});
  manager.Own(button.onClick.Subscribe([&manager] { manager.OnClickReward(); }));
  ButtonSoundPlayer::OwnSound(button);
  ButtonSoundPlayer::AttachAll(manager.transform());
  return manager;
}

}  // namespace mageborn
