#include "game/modes/UiInfinityTowerResult.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/modes/GameManager.h"
#include "game/screens/rewards/UiRewardList.h"

namespace mageborn {

namespace {
using engine::UiStyle;
constexpr engine::Vec2 kSize{560, 420};
}  // namespace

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
  engine::GameObject& root = UiStyle::Node(parent, "UiInfinityTowerResult");
  UiStyle::RectOf(root).Stretch();
  root.AddComponent<engine::Image>().color = engine::Color{0, 0, 0, 0.55f};
  auto& popup = root.AddComponent<UiInfinityTowerResult>();
  popup.rootObject = &root;
  engine::Image& frame = UiStyle::Panel(root.transform(), "Panel", kSize);
  engine::Transform& panel = frame.transform();
  engine::Text& title = UiStyle::TitleBand(panel, "");
  popup.resultText = &title;
  // One line under the title says how it went; the reward sits below a clear.
  engine::Text& success = UiStyle::Label(panel, "Success", "다음 층이 열렸습니다.", 26, engine::TextAlignH::Center, true);
  success.color = UiStyle::kGold;
  UiStyle::RectOf(success.gameObject()).Place({0.5f, 1}, {0, -92}, {kSize.x - 60, 44});
  popup.successObject = &success.gameObject();
  engine::Text& fail = UiStyle::Label(panel, "Fail", "다시 도전해 보세요.", 26, engine::TextAlignH::Center, true);
  fail.color = UiStyle::kCream;
  UiStyle::RectOf(fail.gameObject()).Place({0.5f, 1}, {0, -92}, {kSize.x - 60, 44});
  popup.failObject = &fail.gameObject();
  UiRewardList& rewards = UiRewardList::Build(panel, {kSize.x - 60, 140});
  UiStyle::RectOf(rewards.gameObject()).Place({0.5f, 1}, {0, -146}, {kSize.x - 60, 140});
  popup.dungeonRewardView = &rewards;
  engine::Button& back = UiStyle::TextButton(panel, "ReturnButton", ReturnLabel, {220, 88}, UiStyle::ButtonColor::Green);
  UiStyle::RectOf(back.gameObject()).Place({0.5f, 0}, {0, 24}, {220, 88});
  popup.Own(back.onClick.Subscribe([] {
    if (GameManager* gm = GameManager::InstanceOrNull()) gm->LoadNormalField();
  }));
  root.SetActive(false);
  return popup;
}

}  // namespace mageborn
