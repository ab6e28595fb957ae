#pragma once

#include <vector>

#include "game/screens/growth/UiGrowthScreen.h"

namespace mageborn {

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class SeletableTab;
class UiGachaPanel;
class UiGachaPopup;
class UiGachaResultView;
class UiGemShop;
class UiLimitShop;
class UiPackageShop;
class UiProbPopup;
class UiTicketBuyShop;

// The shop from the menu's 상점 button. Its summon tab draws weapons and magic books for blue
// stones and opens the odds board; the product tab sells the purchase sheet's products.
class UiShopScreen : public UiGrowthScreen {
 public:
  static constexpr const char* Title = "상점";

  SeletableTab* tabs = nullptr;
  UiGachaPopup* gachaLevel = nullptr;
  UiGachaPanel* weaponGacha = nullptr;
  UiGachaPanel* magicBookGacha = nullptr;
  UiGachaResultView* resultView = nullptr;
  UiProbPopup* probPopup = nullptr;
  // The product tab: the ticket row, then the shelves, one after another in one list.
  UiTicketBuyShop* ticketShop = nullptr;
  UiGemShop* gemShop = nullptr;
  UiPackageShop* packageShop = nullptr;
  UiLimitShop* limitShop = nullptr;

  static UiShopScreen& Build(engine::Transform& parent);

 protected:
  void OnEnable() override;

 private:
  // The products bought with money, beside the summon tab: its tab and page go to the lists.
  static void BuildProductTab(UiShopScreen& shop, std::vector<engine::Button*>& tabs,
                              std::vector<engine::GameObject*>& pages);
};

}  // namespace mageborn
