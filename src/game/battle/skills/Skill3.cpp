/*
 * Sweeps a box of side 4 along the facing direction.
 */
#include "game/battle/skills/Skill3.h"

namespace mageborn {

void Skill3::UseSkill() { ForwardStrike(4.f); }

}  // namespace mageborn
