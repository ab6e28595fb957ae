#pragma once

#include <string>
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

  std::string goodsId;
  // What the player reads; the goods key is no name.
  std::string displayName;
  int price = 0;
  int amount = 0;
  engine::Text* nameText = nullptr;
  engine::Text* priceText = nullptr;
  engine::Text* amountText = nullptr;
  engine::Text* ownedText = nullptr;
  engine::Image* icon = nullptr;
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
