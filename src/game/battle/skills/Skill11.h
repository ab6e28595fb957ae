#pragma once

#include "game/battle/skills/SkillBase.h"

namespace mageborn {

// Two leap strikes, reaching 7 then 15 units up, pulling monsters under the player.
class Skill11 : public SkillBase {
 public:
  Skill11() { damageApplyInterval = 0.07f; }
  void UseSkill() override;
  bool attractEnemy = true;
  float jumpPower = 50.f;
};

}  // namespace mageborn
