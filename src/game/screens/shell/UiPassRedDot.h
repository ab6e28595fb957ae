#pragma once

#include "game/screens/shell/UiRedDotBase.h"

namespace mageborn {

// On the pass menu: shown while a step of either pass can be collected, following the level,
// today's kills, the collected lists and the passes the player owns.
class UiPassRedDot : public UiRedDotBase {
 public:
  using UiRedDotBase::UiRedDotBase;

 protected:
  void Subscribe() override;

 private:
  void Evaluate();
};

}  // namespace mageborn
