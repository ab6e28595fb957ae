/*
 * Dashes forward, handing its box size and pull flag to ForwardDash.
 */
#include "game/battle/skills/Skill4.h"

namespace mageborn {

void Skill4::UseSkill() { ForwardDash(boxSize, attractEnemy); }

}  // namespace mageborn
