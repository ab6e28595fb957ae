/*
 * Strikes around the player, up to the row's target count.
 */
#include "game/battle/skills/Skill5.h"

namespace mageborn {

void Skill5::UseSkill() { StrikeAround(); }

}  // namespace mageborn
