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
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.7f", static_cast<double>(ratio) * 100.0);
  return buffer;
}

void UiBossResultPopup::Initialize(float damagedAmount, float bossRemainHpPer,
                                   const std::vector<RewardData>& rewardDatas) {
  if (rootObject != nullptr) rootObject->SetActive(true);
  transform().SetAsLastSibling();
  if (scoreText != nullptr) scoreText->text = "피해량 " + Utils::ConvertBigFloat(damagedAmount);
  if (remainHpText != nullptr) remainHpText->text = "보스 체력의 " + PercentText(bossRemainHpPer) + "%";
  if (rewardParent != nullptr) rewardParent->Show(rewardDatas);
}

UiBossResultPopup& UiBossResultPopup::Build(engine::Transform& parent) {
  using engine::UiStyle;
  ContentsResultFrame frame = ContentsResultFrame::Build(parent, "UiBossResultPopup", Title, ReturnLabel);
  auto& popup = frame.root->AddComponent<UiBossResultPopup>();
  popup.rootObject = frame.root;
  popup.scoreText = frame.line;
  popup.rewardParent = frame.rewards;
  engine::Text& share = UiStyle::Label(*frame.panel, "RemainHp", "", 22, engine::TextAlignH::Center);
  UiStyle::RectOf(share.gameObject()).Place({0.5f, 1}, {0, -136}, {ContentsResultFrame::Size.x - 60, 32});
  popup.remainHpText = &share;
  popup.Own(frame.returnButton->onClick.Subscribe([] { ContentsResultFrame::ReturnToField(); }));
  frame.root->SetActive(false);
  return popup;
}

}  // namespace mageborn
