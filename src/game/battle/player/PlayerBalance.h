#pragma once

namespace mageborn {

// How the mage moves.
struct PlayerBalance {
  static constexpr float moveSpeed = 5.0f;
  static constexpr float jumpPower = 17.0f;
  static constexpr float doubleJumpPower = 20.0f;
};

}  // namespace mageborn
