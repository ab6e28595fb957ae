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

// The tower floor's end: the outcome and, for a clear, the floor's reward.
class UiInfinityTowerResult : public engine::Component {
 public:
  static constexpr const char* ReturnLabel = "돌아가기";

  engine::GameObject* rootObject = nullptr;
  engine::Text* resultText = nullptr;
  UiRewardList* dungeonRewardView = nullptr;
  engine::GameObject* failObject = nullptr;
  engine::GameObject* successObject = nullptr;

  void Initialize(ContentsState state, const std::optional<std::vector<RewardData>>& rewardDatas);
  static std::string GetTitleText(ContentsState state);

  static UiInfinityTowerResult& Build(engine::Transform& parent);
};

}  // namespace mageborn
