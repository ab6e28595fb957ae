#pragma once

#include "game/screens/shell/UiRedDotBase.h"

namespace mageborn {

// On the bonus menu: shown exactly while the player has roulette coins.
class UiBonusRoulletRedDot : public UiRedDotBase {
 public:
  using UiRedDotBase::UiRedDotBase;

 protected:
  void Subscribe() override;
};

}  // namespace mageborn
