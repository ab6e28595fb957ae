#pragma once

#include "game/screens/shell/UiRedDotBase.h"

namespace mageborn {

// On the mail menu: shown while mail is waiting. The rule needs the mailbox's data, which is not
// built yet, so until then the dot stays hidden rather than guess.
class UiPostRedDot : public UiRedDotBase {
 protected:
  void Subscribe() override { Show(false); }
};

}  // namespace mageborn
