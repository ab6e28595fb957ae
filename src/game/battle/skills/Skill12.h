#pragma once

#include "game/battle/skills/SkillBase.h"

namespace mageborn {

// Forward strike with a rapid hit interval.
class Skill12 : public SkillBase {
 public:
  Skill12() { damageApplyInterval = 0.02f; }
  void UseSkill() override;
};

}  // namespace mageborn
