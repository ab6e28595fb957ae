#pragma once

#include "game/screens/growth/UiGrowthScreen.h"

namespace mageborn {

class SeletableTab;
class UiDailyPassSystem;
class UiPassSystem;

// The board of the menu's 패스 button: the level pass and the daily pass on two tabs.
class UiPassBoard : public UiGrowthScreen {
 public:
  SeletableTab* tabs = nullptr;
  UiPassSystem* levelPass = nullptr;
  UiDailyPassSystem* dailyPass = nullptr;

  static UiPassBoard& Build(engine::Transform& parent);

 protected:
  void OnEnable() override;
};

}  // namespace mageborn
