#pragma once

#include "game/battle/skills/SkillBase.h"

namespace mageborn {

// Forward dash that pulls the monsters it hits behind the player.
class Skill7 : public SkillBase {
 public:
  Skill7() { damageApplyInterval = 0.07f; }
  void UseSkill() override;
  float boxSize = 4.f;
  bool attractEnemy = true;
};

}  // namespace mageborn
