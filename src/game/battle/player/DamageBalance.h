#pragma once

namespace mageborn {

namespace engine {
class Random;
}

struct DamageBalance {
  static constexpr float baseMinDamage = 0.8f;
  static constexpr float baseMaxDamage = 1.2f;
  // The random factor of one hit; the minimum-damage ability raises the lower end.
  static float GetRandomDamageRange(engine::Random& random);
};

}  // namespace mageborn
