#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/framework/GameTypes.h"

namespace mageborn {

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

class UiRewardList;
struct ContentsResultFrame;

// The tower floor's end: the outcome and, for a clear, the floor's reward.
class UiInfinityTowerResult : public engine::Component {
 public:
  static constexpr const char* ReturnLabel = "돌아가기";

  // The frame's title shows the outcome and its line the clear's note; `failObject` the note
  // for the other outcomes.
  UiInfinityTowerResult(const ContentsResultFrame& frame, engine::GameObject& failObject);

  engine::GameObject* const rootObject;
  engine::Text* const resultText;
  UiRewardList* const dungeonRewardView;
  engine::GameObject* const failObject;
  engine::GameObject* const successObject;

  void Initialize(ContentsState state, const std::optional<std::vector<RewardData>>& rewardDatas);
  static std::string GetTitleText(ContentsState state);

  static UiInfinityTowerResult& Build(engine::Transform& parent);
};

}  // namespace mageborn
