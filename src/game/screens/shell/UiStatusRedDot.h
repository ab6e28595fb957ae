#pragma once

#include "game/screens/shell/UiRedDotBase.h"

namespace mageborn {

// On the stat menu: shown while stat points or memory fragments wait to be spent.
class UiStatusRedDot : public UiRedDotBase {
 public:
  using UiRedDotBase::UiRedDotBase;

 protected:
  void Subscribe() override;

 private:
  void Refresh();
};

}  // namespace mageborn
