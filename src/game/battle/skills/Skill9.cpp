/*
 * Casts a single leap strike, which also runs the common steps.
 */
#include "game/battle/skills/Skill9.h"

namespace mageborn {

void Skill9::UseSkill() { LeapStrike(7.f, jumpPower, attractEnemy, true); }

}  // namespace mageborn
