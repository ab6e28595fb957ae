#pragma once

#include "game/screens/shell/UiRedDotBase.h"

namespace mageborn {

// On the bonus menu: shown while a roulette spin is available. The rule needs the roulette's data, which is not
// built yet, so until then the dot stays hidden rather than guess.
class UiBonusRoulletRedDot : public UiRedDotBase {
 protected:
  void Subscribe() override { Show(false); }
};

}  // namespace mageborn
