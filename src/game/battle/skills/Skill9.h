#pragma once

#include "game/battle/skills/SkillBase.h"

namespace mageborn {

// Leap strike at monsters up to 7 units above.
class Skill9 : public SkillBase {
 public:
  Skill9() { damageApplyInterval = 0.07f; }
  void UseSkill() override;
  bool attractEnemy = false;
  float jumpPower = 40.f;
};

}  // namespace mageborn
