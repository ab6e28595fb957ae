#pragma once

#include "game/battle/skills/SkillBase.h"

namespace mageborn {

// Strike all around the player; no movement lock.
class Skill8 : public SkillBase {
 public:
  Skill8() { damageApplyInterval = 0.07f; }
  void UseSkill() override;
};

}  // namespace mageborn
