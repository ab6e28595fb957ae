#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

// A bundle of one potion for blue stones. Taps apply at once and are written together two
// seconds after the last one.
class UiConsumableItemView : public engine::Component {
 public:
  static constexpr double syncWaitTime = 2.0;

  struct Widgets {
    engine::Text& nameText;
    engine::Text* priceText;  // the buy button's label, if it has one
    engine::Text& amountText;
    engine::Text& ownedText;
    engine::Image& icon;
  };

  // `price` blue stones buy `amount` of the goods `goodsId`.
  UiConsumableItemView(std::string goodsId, std::string displayName, int price, int amount, const Widgets& widgets)
      : goodsId(std::move(goodsId)),
        displayName(std::move(displayName)),
        price(price),
        amount(amount),
        nameText(&widgets.nameText),
        priceText(widgets.priceText),
        amountText(&widgets.amountText),
        ownedText(&widgets.ownedText),
        icon(&widgets.icon) {}

  const std::string goodsId;
  // What the player reads; the goods key is no name.
  const std::string displayName;
  const int price;
  const int amount;
  engine::Text* const nameText;
  engine::Text* const priceText;
  engine::Text* const amountText;
  engine::Text* const ownedText;
  engine::Image* const icon;
  std::vector<std::string> syncDatList;

  void Initialize();
  void OnClickBuyButton();
  std::string SyncKey() const { return "ConsumableShop." + goodsId; }

  static UiConsumableItemView& Build(engine::Transform& parent, std::string goodsId, std::string name, int price,
                                     int amount, std::string iconPath, std::string effect);

 protected:
  void Start() override { Initialize(); }
};

}  // namespace mageborn
