/*
 * Builds the tower's result popup once and fills it again for each outcome. Build lays it out on
 * the shared result frame, wires the return button and leaves it hidden. Initialize then shows it,
 * setting the title, one of the two notes and the reward list from the state it is given.
 */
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
  rootObject->SetActive(true);
  transform().SetAsLastSibling();
  resultText->text = GetTitleText(state);
  // The two notes are switched by opposite tests, so one shows at a time. Dead and TimerEnd share
  // the fail note and differ only in the title.
  successObject->SetActive(state == ContentsState::Clear);
  failObject->SetActive(state != ContentsState::Clear);
  // An absent list hides the reward view, while a present but empty one still shows it.
  dungeonRewardView->gameObject().SetActive(rewardDatas.has_value());
  if (rewardDatas) dungeonRewardView->Show(*rewardDatas);
}

UiInfinityTowerResult::UiInfinityTowerResult(const ContentsResultFrame& frame, engine::GameObject& failObject)
    : rootObject(frame.root),
      resultText(frame.title),
      dungeonRewardView(frame.rewards),
      failObject(&failObject),
      successObject(&frame.line->gameObject()) {}

UiInfinityTowerResult& UiInfinityTowerResult::Build(engine::Transform& parent) {
  using engine::UiStyle;
  ContentsResultFrame frame = ContentsResultFrame::Build(parent, "UiInfinityTowerResult", "", ReturnLabel);
  // The outcome line: the next floor opened, or a nudge to try again.
  frame.line->text = "다음 층이 열렸습니다.";
  engine::Text& fail =
      UiStyle::Label(*frame.panel, "Fail", "다시 도전해 보세요.", 26, engine::TextAlignH::Center, true);
  fail.color = UiStyle::kCream;
  UiStyle::RectOf(fail.gameObject()).Place({0.5f, 1}, {0, -92}, {ContentsResultFrame::Size.x - 60, 44});
  // The component sits on the frame's own root, so hiding that root below hides the popup whole
  // until Initialize.
  auto& popup = frame.root->AddComponent<UiInfinityTowerResult>(frame, fail.gameObject());
  popup.Own(frame.returnButton->onClick.Subscribe([] { ContentsResultFrame::ReturnToField(); }));
  frame.root->SetActive(false);
  return popup;
}

}  // namespace mageborn
