#include <algorithm>

#include "engine/core/Random.h"
#include "game/battle/player/DamageBalance.h"
#include "game/battle/player/PlayerStats.h"

namespace mageborn {

float DamageBalance::GetRandomDamageRange(engine::Random& random) {
  const float low = baseMinDamage + PlayerStats::GetDamBalanceAddValue();
  // A lower end past the upper one still draws between the two.
  return random.Range(std::min(low, baseMaxDamage), std::max(low, baseMaxDamage));
}

}  // namespace mageborn
