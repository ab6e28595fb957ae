#pragma once

#include <vector>

#include "game/screens/growth/UiGrowthScreen.h"

namespace mageborn {

namespace engine {
class Button;
class GameObject;
class Transform;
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

  // Both tabs' parts, gathered while they are built.
  struct Parts {
    SeletableTab* tabs = nullptr;
    UiGachaPopup* gachaLevel = nullptr;
    UiGachaPanel* weaponGacha = nullptr;
    UiGachaPanel* magicBookGacha = nullptr;
    UiGachaResultView* resultView = nullptr;
    UiProbPopup* probPopup = nullptr;
    UiTicketBuyShop* ticketShop = nullptr;
    UiGemShop* gemShop = nullptr;
    UiPackageShop* packageShop = nullptr;
    UiLimitShop* limitShop = nullptr;
  };

  UiShopScreen(const Frame& frame, const Parts& parts)
      : UiGrowthScreen(frame),
        tabs(parts.tabs),
        gachaLevel(parts.gachaLevel),
        weaponGacha(parts.weaponGacha),
        magicBookGacha(parts.magicBookGacha),
        resultView(parts.resultView),
        probPopup(parts.probPopup),
        ticketShop(parts.ticketShop),
        gemShop(parts.gemShop),
        packageShop(parts.packageShop),
        limitShop(parts.limitShop) {}

  SeletableTab* const tabs;
  UiGachaPopup* const gachaLevel;
  UiGachaPanel* const weaponGacha;
  UiGachaPanel* const magicBookGacha;
  UiGachaResultView* const resultView;
  UiProbPopup* const probPopup;
  // The product tab: the ticket row, then the shelves, one after another in one list.
  UiTicketBuyShop* const ticketShop;
  UiGemShop* const gemShop;
  UiPackageShop* const packageShop;
  UiLimitShop* const limitShop;

  static UiShopScreen& Build(engine::Transform& parent);

 protected:
  void OnEnable() override;

 private:
  // The products bought with money, beside the summon tab: its tab and page go to the lists.
  static void BuildProductTab(engine::Transform& panel, std::vector<engine::Button*>& tabs,
                              std::vector<engine::GameObject*>& pages, Parts& parts);
};

}  // namespace mageborn
