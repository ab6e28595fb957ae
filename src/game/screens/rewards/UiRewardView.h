#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/framework/GameTypes.h"

namespace mageborn {

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

// One reward: the goods icon over its amount in large-number text ("1만2345개").
class UiRewardView : public engine::Component {
 public:
  static constexpr engine::Vec2 Size{112, 128};

  UiRewardView(engine::Image& rewardIcon, engine::Text& amountText);

  const engine::Ref<engine::Image> rewardIcon;
  const engine::Ref<engine::Text> amountText;

  void Initialize(const RewardData& rewardData);
  static std::string AmountText(std::int64_t amount);

  static UiRewardView& Build(engine::Transform& parent);
};

}  // namespace mageborn
