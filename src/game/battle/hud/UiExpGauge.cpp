/*
 * Draws experience against the current maximum as a horizontal fill with a figure on top. Start
 * subscribes to both the stored experience and the growth manager's maximum, and either one leads
 * to Refresh, which redraws the whole gauge. Build creates the bar, its fill and its label, then
 * attaches the component.
 */
#include "game/battle/hud/UiExpGauge.h"

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/battle/player/GrowthManager.h"
#include "game/data/player/DatabaseManager.h"

namespace mageborn {

void UiExpGauge::Start() {
  Own(DatabaseManager::Instance().growthTable.GetTableData(GrowthTable::Exp)->Subscribe([this](float) { Refresh(); }));
  // Null: a field built for a test may leave growth out.
  if (GrowthManager* growth = GrowthManager::InstanceOrNull()) {
    Own(growth->maxExp.Subscribe([this](float) { Refresh(); }));
  }
}

// Ignores the pushed value and rereads both figures, so it does not matter which of the two
// changed.
void UiExpGauge::Refresh() {
  const float exp = DatabaseManager::Instance().growthTable.Value(GrowthTable::Exp);
  // Null: a field built for a test may leave growth out.
  const GrowthManager* growth = GrowthManager::InstanceOrNull();
  const float max = growth != nullptr ? growth->maxExp.Value() : 0.0f;
  // A zero maximum, as when growth is left out, gives an empty bar and 0% instead of a division by
  // zero.
  const float ratio = max > 0 ? exp / max : 0.0f;
  if (fill != nullptr) fill->fillAmount = ratio;
  if (text != nullptr) {
    // Cuts toward zero rather than rounding: 50 of 120 is 41.67 percent and reads "50/120(41%)".
    auto cut = [](float v) { return std::to_string(static_cast<int64_t>(v)); };
    text->text = cut(exp) + "/" + cut(max) + "(" + cut(ratio * 100.0f) + "%)";
  }
}

UiExpGauge& UiExpGauge::Build(engine::Transform& parent) {
  engine::GameObject& root = engine::UiStyle::Node(parent, "UiExpGauge");
  auto& rect = engine::UiStyle::RectOf(root);
  // Anchors span the parent's full width, so the zero width in sizeDelta adds nothing to it and
  // only the height of 26 is fixed.
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 0};
  rect.pivot = {0.5f, 0};
  rect.anchoredPosition = {0, 0};
  rect.sizeDelta = {0, 26};
  auto& back = root.AddComponent<engine::Image>();
  back.color = engine::Color{0.05f, 0.04f, 0.08f, 0.85f};
  back.raycastTarget = false;
  engine::GameObject& fillObject = engine::UiStyle::Node(root.transform(), "Fill");
  // The inset leaves a rim of the dark back visible around the fill.
  engine::UiStyle::RectOf(fillObject).Stretch(2, 3, 2, 3);
  auto& fill = fillObject.AddComponent<engine::Image>();
  fill.sprite = "images/ui/gauge_exp";
  fill.fallbackColor = engine::Color::Rgba8(250, 205, 70);
  fill.type = engine::Image::Type::Filled;
  fill.fillMethod = engine::Image::FillMethod::Horizontal;
  fill.fillAmount = 0;
  fill.raycastTarget = false;

  // Small against the bar, so the gauge stays a gauge with its figure on it.
  engine::Text& label = engine::UiStyle::Label(root.transform(), "Text", "", 14);
  engine::UiStyle::RectOf(label.gameObject()).Stretch(0, 5, 0, 5);
  label.outline = 1;
  return root.AddComponent<UiExpGauge>(fill, label);
}

}  // namespace mageborn
