/*
 * Builds the boss's health gauge in the goods strip's slot and keeps it up to date. Build creates
 * the backing, the fill and the label, then hands the last two to the component, whose UpdateHpBar
 * writes to both. Start hides the strip that shares the same place.
 */
#include "game/modes/BossHpBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/battle/hud/HudLayout.h"
#include "game/framework/Utils.h"

namespace mageborn {

// The fill stays between 0 and 1, and a maximum of 0 gives an empty bar instead of a division by
// zero. With 200 as the maximum, -50 shows as empty and 0, while 250 fills the bar but the text
// keeps 250.
void BossHpBar::UpdateHpBar(float currentHp, float maxHp) {
  const float shown = std::max(0.0f, currentHp);
  gauge->fillAmount = maxHp > 0 ? std::min(1.0f, shown / maxHp) : 0.0f;
  gaugeDescription->text = Utils::ConvertBigFloat(shown) + "/" + Utils::ConvertBigFloat(maxHp);
}

namespace {
constexpr const char* kGoodsStrip = "UiGoodsStrip";
}  // namespace

// The shell may build its strip after the map.
void BossHpBar::Start() {
  if (engine::Transform* parent = transform().parent()) {
    if (engine::Transform* goods = parent->Find(kGoodsStrip)) goods->gameObject().SetActive(false);
  }
}

BossHpBar& BossHpBar::Build(engine::Transform& canvas) {
  using engine::UiStyle;
  engine::GameObject& root = UiStyle::Node(canvas, "BossHpBar");
  const HudLayout::Slot* goods = HudLayout::Find(kGoodsStrip);
  UiStyle::RectOf(root).Place(goods->anchor, goods->position, goods->size);
  auto& back = root.AddComponent<engine::Image>();
  back.color = engine::Color{0.05f, 0.04f, 0.08f, 0.9f};
  back.cornerRadius = 8;
  back.frameColor = UiStyle::kGoldDark;
  back.frameWidth = 2;
  back.raycastTarget = false;

  engine::GameObject& fillObject = UiStyle::Node(root.transform(), "Gauge");
  // Inset by 4 on each side, so the 2-wide frame stays visible around a full gauge.
  UiStyle::RectOf(fillObject).Stretch(4, 4, 4, 4);
  auto& fill = fillObject.AddComponent<engine::Image>();
  fill.sprite = "images/ui/gauge_hp";
  fill.fallbackColor = engine::Color::Rgba8(205, 40, 50);
  fill.type = engine::Image::Type::Filled;
  fill.fillMethod = engine::Image::FillMethod::Horizontal;
  fill.raycastTarget = false;

  engine::Text& label = UiStyle::Label(root.transform(), "Text", "", 22, engine::TextAlignH::Center, true);
  UiStyle::RectOf(label.gameObject()).Stretch();
  label.outline = 2;
  // Added last, because the constructor needs the finished fill and label.
  return root.AddComponent<BossHpBar>(fill, label);
}

}  // namespace mageborn
