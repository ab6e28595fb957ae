#pragma once

#include "game/battle/skills/SkillBase.h"

namespace mageborn {

// Two leap strikes, reaching 7 then 10 units up; the cooldown starts once.
class Skill10 : public SkillBase {
 public:
  Skill10() { damageApplyInterval = 0.07f; }
  void UseSkill() override;
  bool attractEnemy = false;
  float jumpPower = 40.f;
};

}  // namespace mageborn
