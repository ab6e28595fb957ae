/*
 * Turns the shared result frame into the defense run's end popup. Build makes the frame, hands its
 * parts to the popup, subscribes the return button and leaves everything hidden. Initialize later
 * fills in the numbers and shows it, and the button goes back to the field through
 * ContentsResultFrame.
 */
#include "game/modes/UiBonusDefenseResultPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/SoundManager.h"
#include "game/modes/ContentsResultFrame.h"
#include "game/screens/rewards/UiRewardList.h"

namespace mageborn {

void UiBonusDefenseResultPopup::Initialize(int defeatEnemiesNum, std::int64_t gems) {
  // Null: silent where no sound manager was made (scenes built for a test or a tool).
  if (SoundManager* sound = SoundManager::InstanceOrNull()) sound->PlaySound("BonusEnd");
  rootObject->SetActive(true);
  transform().SetAsLastSibling();
  // The space is part of DoneFormat: 12 kills read "12 처치 완료!".
  description->text = std::to_string(defeatEnemiesNum) + DoneFormat;
  rewardParent->Show({RewardData{Item_Type::BlueStone, gems}});
}

UiBonusDefenseResultPopup::UiBonusDefenseResultPopup(const ContentsResultFrame& frame)
    : rootObject(frame.root), description(frame.line), rewardParent(frame.rewards) {}

void UiBonusDefenseResultPopup::OnClickReturnButton() { ContentsResultFrame::ReturnToField(); }

UiBonusDefenseResultPopup& UiBonusDefenseResultPopup::Build(engine::Transform& parent) {
  ContentsResultFrame frame = ContentsResultFrame::Build(parent, "UiBonusDefenseResultPopup", Title, ReturnLabel);
  auto& popup = frame.root->AddComponent<UiBonusDefenseResultPopup>(frame);
  // The handler holds the popup by reference, so its subscription is handed to the popup itself
  // through Own.
  popup.Own(frame.returnButton->onClick.Subscribe([&popup] { popup.OnClickReturnButton(); }));
  frame.root->SetActive(false);
  return popup;
}

}  // namespace mageborn
