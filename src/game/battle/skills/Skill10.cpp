/*
 * Leaps twice; monsters within 7 units can be hit by both.
 */
#include "game/battle/skills/Skill10.h"

namespace mageborn {

void Skill10::UseSkill() {
  LeapStrike(7.f, jumpPower, attractEnemy, true);
  LeapStrike(10.f, jumpPower, attractEnemy, false);
}

}  // namespace mageborn
