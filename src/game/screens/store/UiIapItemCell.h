#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

struct InAppPurchaseData;

// One product of the purchase sheet: title in its grade's colour, what it holds, how often it may
// still be bought, and the buy button with the store's price (a placeholder until the store is
// ready). Buying hands over to the purchase flow; the delivery and its message are not the cell's.
class CommonUiContainer;

class UiIapItemCell : public engine::Component {
 public:
  static constexpr const char* PricePlaceholder = "가격 확인 중";
  static constexpr const char* RewardDataError = "보상 데이터 오류";
  static constexpr const char* NoMoreText = "더이상 구매 불가";

  bool isInspectorItem = false;
  std::string productId;
  const InAppPurchaseData* productData = nullptr;
  struct Parts {
    engine::Image& packageIcon;
    engine::Text& titleText;
    engine::Text& itemDetailText;  // what the product holds
    engine::Text& descriptionText;
    engine::Text& buyCountText;
    engine::Button& buyButton;
    engine::Text& priceText;  // the buy button's label
  };

  explicit UiIapItemCell(const Parts& parts)
      : titleText(&parts.titleText),
        descriptionText(&parts.descriptionText),
        itemDetailText(&parts.itemDetailText),
        priceText(&parts.priceText),
        buyCountText(&parts.buyCountText),
        packageIcon(&parts.packageIcon),
        buyButton(&parts.buyButton) {}

  engine::Text* const titleText;
  engine::Text* const descriptionText;
  engine::Text* const itemDetailText;
  engine::Text* const priceText;
  engine::Text* const buyCountText;
  engine::Image* const packageIcon;
  engine::Button* const buyButton;

  void Initialize(const InAppPurchaseData& row);
  void OnClickBuyButton();

  // The purchase-limit line: the prefix of the limit, and "(n/limit)" when there is one.
  static std::string BuyCountText(int buyType, int count);
  static std::string LimitPrefix(int buyType);
  // The picture a package shows: its first reward that has one.
  static std::optional<std::string> PackageIcon(const CommonUiContainer& ui, int rewardType);

  static UiIapItemCell& Build(engine::Transform& parent);

 protected:
  void Start() override;

 private:
  void SetTexts();
  void SetPrice();
  bool initialized_ = false;
};

}  // namespace mageborn
