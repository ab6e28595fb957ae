#pragma once

#include "game/battle/skills/SkillBase.h"

namespace mageborn {

// Forward strike: a box of side 4 swept ahead, nearest first.
class Skill6 : public SkillBase {
 public:
  Skill6() { damageApplyInterval = 0.07f; }
  void UseSkill() override;
};

}  // namespace mageborn
