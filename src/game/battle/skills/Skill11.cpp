/*
 * Leaps twice; passing false keeps the second from repeating the common steps.
 */
#include "game/battle/skills/Skill11.h"

namespace mageborn {

void Skill11::UseSkill() {
  LeapStrike(7.f, jumpPower, attractEnemy, true);
  LeapStrike(15.f, jumpPower, attractEnemy, false);
}

}  // namespace mageborn
