#pragma once

#include <array>

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Toggle;
}

// The automatic potion threshold: 30 %, 60 % or 90 % of max HP; one is always on.
class UiPotionUseToggle : public engine::Component {
 public:
  static constexpr const char* PotionUseHpOption = "PotionUseHpOption";
  static constexpr int defaultOption = 1;
  // toggles: the three thresholds' boxes, lowest first.
  explicit UiPotionUseToggle(const std::array<engine::Toggle*, 3>& toggles) : toggles(toggles) {}

  const std::array<engine::Toggle*, 3> toggles;

  // The stored choice, 0..2.
  static int CurrentOption(engine::Engine& engine);

 protected:
  void Start() override;
};

}  // namespace mageborn
