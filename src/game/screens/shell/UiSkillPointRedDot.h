#pragma once

#include "game/screens/shell/UiRedDotBase.h"

namespace mageborn {

// On the skill menu: shown while skill points wait to be spent.
class UiSkillPointRedDot : public UiRedDotBase {
 public:
  using UiRedDotBase::UiRedDotBase;

 protected:
  void Subscribe() override;
};

}  // namespace mageborn
