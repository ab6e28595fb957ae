#pragma once

#include <string>

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Text;
class Transform;
}  // namespace engine

// One goods counter of the HUD: its icon and the amount in the large-number format, kept
// current on every change.
class UiGoodsIndicator : public engine::Component {
 public:
  UiGoodsIndicator(std::string goodsKey, engine::Text& valueText);

  const std::string goodsKey;
  const engine::Ref<engine::Text> valueText;

  // "0" rather than nothing while the amount is under one.
  static std::string Format(float amount);

  static UiGoodsIndicator& Build(engine::Transform& parent, const std::string& goodsKey, const std::string& icon,
                                 float width);

 protected:
  void Start() override;
};

}  // namespace mageborn
