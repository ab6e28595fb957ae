#include "game/modes/UiInfinityTowerResult.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/modes/ContentsResultFrame.h"
#include "game/screens/rewards/UiRewardList.h"

namespace mageborn {

std::string UiInfinityTowerResult::GetTitleText(ContentsState state) {
  switch (state) {
    case ContentsState::Dead:
      return "실패!";
    case ContentsState::TimerEnd:
      return "시간초과!";
    case ContentsState::Clear:
      return "클리어!!";
    default:
      return "미등록";
  }
}

void UiInfinityTowerResult::Initialize(ContentsState state, const std::optional<std::vector<RewardData>>& rewardDatas) {
  if (rootObject != nullptr) rootObject->SetActive(true);
  transform().SetAsLastSibling();
  if (resultText != nullptr) resultText->text = GetTitleText(state);
  if (successObject != nullptr) successObject->SetActive(state == ContentsState::Clear);
  if (failObject != nullptr) failObject->SetActive(state != ContentsState::Clear);
  if (dungeonRewardView != nullptr) {
    dungeonRewardView->gameObject().SetActive(rewardDatas.has_value());
    if (rewardDatas) dungeonRewardView->Show(*rewardDatas);
  }
}

UiInfinityTowerResult& UiInfinityTowerResult::Build(engine::Transform& parent) {
  using engine::UiStyle;
  ContentsResultFrame frame = ContentsResultFrame::Build(parent, "UiInfinityTowerResult", "", ReturnLabel);
  auto& popup = frame.root->AddComponent<UiInfinityTowerResult>();
  popup.rootObject = frame.root;
  popup.resultText = frame.title;
  popup.dungeonRewardView = frame.rewards;
  // The outcome line: the next floor opened, or a nudge to try again.
  frame.line->text = "다음 층이 열렸습니다.";
  popup.successObject = &frame.line->gameObject();
  engine::Text& fail = UiStyle::Label(*frame.panel, "Fail", "다시 도전해 보세요.", 26, engine::TextAlignH::Center, true);
  fail.color = UiStyle::kCream;
  UiStyle::RectOf(fail.gameObject()).Place({0.5f, 1}, {0, -92}, {ContentsResultFrame::Size.x - 60, 44});
  popup.failObject = &fail.gameObject();
  popup.Own(frame.returnButton->onClick.Subscribe([] { ContentsResultFrame::ReturnToField(); }));
  frame.root->SetActive(false);
  return popup;
}

}  // namespace mageborn
