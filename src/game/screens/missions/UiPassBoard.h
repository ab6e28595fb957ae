#pragma once

#include "game/screens/growth/UiGrowthScreen.h"

namespace mageborn {

class SeletableTab;
class UiDailyPassSystem;
class UiPassSystem;

// The board of the menu's 패스 button: the level pass and the daily pass on two tabs.
class UiPassBoard : public UiGrowthScreen {
 public:
  struct Parts {
    SeletableTab& tabs;
    UiPassSystem& levelPass;
    UiDailyPassSystem& dailyPass;
  };

  UiPassBoard(const Frame& frame, const Parts& parts)
      : UiGrowthScreen(frame), tabs(&parts.tabs), levelPass(&parts.levelPass), dailyPass(&parts.dailyPass) {}

  SeletableTab* const tabs;
  UiPassSystem* const levelPass;
  UiDailyPassSystem* const dailyPass;

  static UiPassBoard& Build(engine::Transform& parent);

 protected:
  void OnEnable() override;
};

}  // namespace mageborn
