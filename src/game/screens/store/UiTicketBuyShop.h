#pragma once

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

// The product tab's ticket row: a demon-world ticket for mana stones a few times a day, and one
// free ticket a day for watching a rewarded ad. Quick purchases share one delayed write.
class UiTicketBuyShop : public engine::Component {
 public:
  static constexpr const char* SyncKey = "UiTicketBuyShop";
  static constexpr double SyncDelay = 1.0;
  static constexpr const char* SoldOutText = "오늘은 더이상 구매할 수 없습니다.";
  static constexpr const char* AdUsedText = "내일 다시 획득 가능합니다.";

  struct Widgets {
    engine::Text* remainBuyCount = nullptr;
    engine::Text* priceText = nullptr;
    engine::Text* adText = nullptr;
    engine::Button* buyButton = nullptr;
    engine::Button* adButton = nullptr;
  };
  explicit UiTicketBuyShop(Widgets widgets) : widgets(widgets) {}

  const Widgets widgets;

  void OnClickBuyButton();
  void OnClickAdButton();

  static UiTicketBuyShop& Build(engine::Transform& parent);

 protected:
  void Start() override;

 private:
  static void GrantFreeTicket();
};

}  // namespace mageborn
