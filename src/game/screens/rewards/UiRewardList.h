#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/framework/GameTypes.h"

namespace mageborn {

namespace engine {
class Transform;
}

class UiRewardView;

// A centred row of reward cells. Cells are made as needed and kept for the next showing;
// cells past the rewards shown are hidden.
class UiRewardList : public engine::Component {
 public:
  std::vector<UiRewardView*> views;

  void Show(const std::vector<RewardData>& rewards);
  int VisibleCount() const;

  static UiRewardList& Build(engine::Transform& parent, engine::Vec2 size);
};

}  // namespace mageborn
