#pragma once

#include "game/screens/shell/UiRedDotBase.h"

namespace mageborn {

// On the mission menu: shown while a mission can be collected. The rule needs the mission screen's data, which is not
// built yet, so until then the dot stays hidden rather than guess.
class UiDailyMissionRedDot : public UiRedDotBase {
 protected:
  void Subscribe() override { Show(false); }
};

}  // namespace mageborn
