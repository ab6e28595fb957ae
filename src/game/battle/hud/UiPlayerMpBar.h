#pragma once

#include "game/battle/hud/UiPlayerHpBar.h"

namespace mageborn {

// The MP gauge, drawn like the HP gauge.
class UiPlayerMpBar : public UiPlayerHpBar {
 public:
  using UiPlayerHpBar::UiPlayerHpBar;

 protected:
  bool ShowsMana() const override { return true; }
};

}  // namespace mageborn
