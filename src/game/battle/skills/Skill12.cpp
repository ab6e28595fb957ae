/*
 * Casts a forward strike, its hits 0.02 seconds apart.
 */
#include "game/battle/skills/Skill12.h"

namespace mageborn {

void Skill12::UseSkill() { ForwardStrike(4.f); }

}  // namespace mageborn
