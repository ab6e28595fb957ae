/*
 * Strikes monsters in a circle whose radius is the row's target range.
 */
#include "game/battle/skills/Skill2.h"

namespace mageborn {

void Skill2::UseSkill() { StrikeAround(); }

}  // namespace mageborn
