/*
 * Casts a forward strike with a box of side 4.
 */
#include "game/battle/skills/Skill0.h"

namespace mageborn {

void Skill0::UseSkill() { ForwardStrike(4.f); }

}  // namespace mageborn
