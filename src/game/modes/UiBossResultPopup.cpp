/*
 * Shows how a raid ended, on the shared result frame with one extra line of text. Build adds that
 * line to the frame's panel, creates the popup on the frame's root and hides it. Initialize then
 * writes the damage and the share of hit points, passes the rewards to the list and brings the
 * popup to the front.
 */
#include "game/modes/UiBossResultPopup.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/framework/Utils.h"
#include "game/modes/ContentsResultFrame.h"
#include "game/screens/rewards/UiRewardList.h"

namespace mageborn {

std::string UiBossResultPopup::PercentText(float ratio) {
  // 64 characters are enough for any finite float: the largest gives 41 digits, a point and 7
  // decimals. A ratio of 0.25 gives "25.0000000".
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.7f", static_cast<double>(ratio) * 100.0);
  return buffer;
}

void UiBossResultPopup::Initialize(float damagedAmount, float bossRemainHpPer,
                                   const std::vector<RewardData>& rewardDatas) {
  rootObject->SetActive(true);
  transform().SetAsLastSibling();
  scoreText->text = "피해량 " + Utils::ConvertBigFloat(damagedAmount);
  // PercentText returns the bare number, so the sign is added here.
  remainHpText->text = "보스 체력의 " + PercentText(bossRemainHpPer) + "%";
  rewardParent->Show(rewardDatas);
}

UiBossResultPopup::UiBossResultPopup(const ContentsResultFrame& frame, engine::Text& remainHpText)
    : rootObject(frame.root), scoreText(frame.line), remainHpText(&remainHpText), rewardParent(frame.rewards) {}

UiBossResultPopup& UiBossResultPopup::Build(engine::Transform& parent) {
  using engine::UiStyle;
  ContentsResultFrame frame = ContentsResultFrame::Build(parent, "UiBossResultPopup", Title, ReturnLabel);
  engine::Text& share = UiStyle::Label(*frame.panel, "RemainHp", "", 22, engine::TextAlignH::Center);
  UiStyle::RectOf(share.gameObject()).Place({0.5f, 1}, {0, -136}, {ContentsResultFrame::Size.x - 60, 32});
  auto& popup = frame.root->AddComponent<UiBossResultPopup>(frame, share);
  popup.Own(frame.returnButton->onClick.Subscribe([] { ContentsResultFrame::ReturnToField(); }));
  frame.root->SetActive(false);
  return popup;
}

}  // namespace mageborn
