#pragma once

#include "game/battle/skills/SkillBase.h"

namespace mageborn {

// Forward dash that stops before walls and leaves monsters where they are.
class Skill1 : public SkillBase {
 public:
  Skill1() { damageApplyInterval = 0.07f; }
  void UseSkill() override;
  float boxSize = 4.f;
  bool attractEnemy = false;
};

}  // namespace mageborn
