#pragma once

#include <utility>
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

  // One cell a potion bundle.
  UiConsumableShop(const Frame& frame, std::vector<UiConsumableItemView*> cells)
      : UiGrowthScreen(frame), cells(std::move(cells)) {}

  const std::vector<UiConsumableItemView*> cells;

  static UiConsumableShop& Build(engine::Transform& parent);

 protected:
  void Start() override;
  void OnEnable() override;
};

}  // namespace mageborn
