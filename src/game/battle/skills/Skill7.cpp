/*
 * Dashes forward; with the pull flag set, bosses still stay put.
 */
#include "game/battle/skills/Skill7.h"

namespace mageborn {

void Skill7::UseSkill() { ForwardDash(boxSize, attractEnemy); }

}  // namespace mageborn
