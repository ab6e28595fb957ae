/*
 * Strikes around the player through the shared circle search.
 */
#include "game/battle/skills/Skill8.h"

namespace mageborn {

void Skill8::UseSkill() { StrikeAround(); }

}  // namespace mageborn
