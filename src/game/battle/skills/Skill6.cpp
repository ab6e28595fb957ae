/*
 * Casts a forward strike as long as the row's target range.
 */
#include "game/battle/skills/Skill6.h"

namespace mageborn {

void Skill6::UseSkill() { ForwardStrike(4.f); }

}  // namespace mageborn
