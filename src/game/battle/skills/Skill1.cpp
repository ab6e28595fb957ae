/*
 * Casts a forward dash using its own box size and pull flag.
 */
#include "game/battle/skills/Skill1.h"

namespace mageborn {

void Skill1::UseSkill() { ForwardDash(boxSize, attractEnemy); }

}  // namespace mageborn
