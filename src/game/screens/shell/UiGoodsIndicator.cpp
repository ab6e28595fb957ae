/*
 * Build lays out a pill with an icon and a figure, then adds the component that keeps the figure
 * current. Start looks up the goods cell by key and subscribes to it, and each amount passes
 * through Format into the label.
 */
#include "game/screens/shell/UiGoodsIndicator.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DatabaseManager.h"
#include "game/framework/Utils.h"

namespace mageborn {

UiGoodsIndicator::UiGoodsIndicator(std::string goodsKey, engine::Text& valueText)
    : goodsKey(std::move(goodsKey)), valueText(&valueText) {}

std::string UiGoodsIndicator::Format(float amount) {
  std::string text = Utils::ConvertBigFloat(amount);
  return text.empty() ? "0" : text;
}

void UiGoodsIndicator::Start() {
  // The player's database must exist before this runs, since the instance is used unchecked.
  auto* cell = DatabaseManager::Instance().goodsTable.GetTableData(goodsKey);
  // An unknown key is only logged; the counter stays on the "0" from Build.
  if (cell == nullptr) {
    engine::Log::Warning("goods counter: no goods key {}", goodsKey);
    return;
  }
  Own(cell->Subscribe([this](float amount) {
    if (valueText) valueText->text = Format(amount);
  }));
}

UiGoodsIndicator& UiGoodsIndicator::Build(engine::Transform& parent, const std::string& goodsKey,
                                          const std::string& icon, float width) {
  using engine::UiStyle;
  engine::GameObject& root = UiStyle::Node(parent, "UiGoodsIndicator_" + goodsKey);
  UiStyle::RectOf(root).sizeDelta = {width, 38};
  auto& back = root.AddComponent<engine::Image>();
  back.color = UiStyle::kInset;
  // Half the height of 38, which makes the ends round.
  back.cornerRadius = 19;
  back.frameColor = UiStyle::kGoldDark;
  back.frameWidth = 2;
  back.raycastTarget = false;
  engine::GameObject& iconObject = UiStyle::Node(root.transform(), "Icon");
  UiStyle::RectOf(iconObject).Place({0, 0.5f}, {2, 0}, {34, 34});
  auto& picture = iconObject.AddComponent<engine::Image>();
  picture.sprite = icon;
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  engine::Text& value = UiStyle::Label(root.transform(), "Value", "0", 20, engine::TextAlignH::Right, true);
  // The icon starts at 2 and is 34 wide, so it ends at 36; the figure's area begins at 38, clear
  // of it.
  UiStyle::RectOf(value.gameObject()).Stretch(38, 2, 12, 2);
  value.color = UiStyle::kCream;
  value.outline = 2;
  // Millions of gold are wider than the pill: the figure shrinks rather than run over the icon.
  value.bestFit = true;
  // The figure shrinks from 20 down to 12 at the least.
  value.bestFitMin = 12;
  return root.AddComponent<UiGoodsIndicator>(goodsKey, value);
}

}  // namespace mageborn
