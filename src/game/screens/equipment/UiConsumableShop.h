#pragma once

#include <vector>

#include "game/screens/growth/UiGrowthScreen.h"

namespace mageborn {

namespace engine {
class Transform;
}

class UiConsumableItemView;

// The potion shop from the menu's 포션 button: a bundle of each potion for blue stones.
class UiConsumableShop : public UiGrowthScreen {
 public:
  static constexpr const char* Title = "포션";

  std::vector<UiConsumableItemView*> cells;

  static UiConsumableShop& Build(engine::Transform& parent);

 protected:
  void Start() override;
  void OnEnable() override;
};

}  // namespace mageborn
