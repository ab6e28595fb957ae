#pragma once

#include "game/screens/growth/UiGrowthScreen.h"

namespace mageborn {

class SeletableTab;
class UiGachaPanel;
class UiGachaPopup;
class UiGachaResultView;
class UiProbPopup;

// The shop from the menu's 상점 button. Its summon tab draws weapons and magic books for blue
// stones and opens the odds board; the product tabs join it later.
class UiShopScreen : public UiGrowthScreen {
 public:
  static constexpr const char* Title = "상점";

  SeletableTab* tabs = nullptr;
  UiGachaPopup* gachaLevel = nullptr;
  UiGachaPanel* weaponGacha = nullptr;
  UiGachaPanel* magicBookGacha = nullptr;
  UiGachaResultView* resultView = nullptr;
  UiProbPopup* probPopup = nullptr;

  static UiShopScreen& Build(engine::Transform& parent);

 protected:
  void OnEnable() override;
};

}  // namespace mageborn
