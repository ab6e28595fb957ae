/*
 * Shows how many enemies the current map holds, with a gauge fed by the map's spawn value. Build
 * lays out the widgets and attaches the component to them. Start hides the panel and runs a
 * routine that reads the map after one frame and calls Initialize after a second. Initialize shows
 * the panel and subscribes to the map, whose signals then drive UpdateText and the gauge fill.
 */
#include "game/battle/hud/RemainEnemyView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"
#include "engine/ui/UiStyle.h"
#include "game/battle/world/MapInfo.h"
#include "game/modes/GameManager.h"

namespace mageborn {

void RemainEnemyView::Start() {
  if (rootObject != nullptr) rootObject->SetActive(false);
  StartRoutine(StartRoutineBody(this));
}

// self is a bare pointer kept across two suspensions, so the component must be alive at each
// resume.
engine::Routine RemainEnemyView::StartRoutineBody(RemainEnemyView* self) {
  // The map is made when the pools start; give it a frame to exist.
  co_await engine::NextFrame();
  self->UpdateText();
  co_await engine::NextFrame();
  self->Initialize();
}

// Reads the list size afresh, so the change signal need carry no value, and restarts the pop
// animation on each call.
void RemainEnemyView::UpdateText() {
  // Null: none between maps, or in a field built without one.
  MapInfo* map = MapInfo::InstanceOrNull();
  if (map == nullptr) return;  // nothing to count: the counter stays hidden
  if (remainEnemyText != nullptr) remainEnemyText->text = std::to_string(map->spawnedEnemyList.size());
  if (animator != nullptr) animator->SetTrigger(animName);
}

void RemainEnemyView::Initialize() {
  // Null: none between maps, or in a field built without one.
  MapInfo* map = MapInfo::InstanceOrNull();
  // Without a map the panel stays hidden and nothing is subscribed below.
  if (rootObject != nullptr) rootObject->SetActive(map != nullptr);
  if (map == nullptr) return;
  Own(map->whenSpawnedEnemyCountChanged.Subscribe([this] { UpdateText(); }));
  UpdateText();
  const GameManager& gm = GameManager::Instance();
  const float delay = gm.CurrentStageData.spawndelay;
  // The delay is the divisor of the fill, so zero takes the branch that hides the gauge. With a
  // delay of 4, a value of 1 fills a quarter.
  if (gm.IsNormalField() && delay != 0) {
    Own(map->spawnGaugeValue.Subscribe([this, delay](float value) {
      if (spawnGauge != nullptr) spawnGauge->fillAmount = value / delay;
    }));
  } else if (spawnGaugeObject != nullptr) {
    spawnGaugeObject->SetActive(false);
  }
}

RemainEnemyView& RemainEnemyView::Build(engine::Transform& parent) {
  engine::GameObject& holder = engine::UiStyle::Node(parent, "RemainEnemyView");
  auto& holderRect = engine::UiStyle::RectOf(holder);
  // Anchor and pivot share the top centre, so the panel hangs 84 units below the parent's top
  // edge.
  holderRect.anchorMin = holderRect.anchorMax = {0.5f, 1};
  holderRect.pivot = {0.5f, 1};
  holderRect.anchoredPosition = {0, -84};
  holderRect.sizeDelta = {240, 52};
  // The component sits on the holder and toggles only this child, so hiding the panel leaves its
  // own object active.
  engine::GameObject& root = engine::UiStyle::Node(holder.transform(), "Root");
  engine::UiStyle::RectOf(root).Stretch();
  auto& back = root.AddComponent<engine::Image>();
  back.color = engine::Color{0.05f, 0.04f, 0.08f, 0.72f};
  back.cornerRadius = 12;
  back.raycastTarget = false;

  engine::Text& caption =
      engine::UiStyle::Label(root.transform(), "Caption", "남은 몬스터", 18, engine::TextAlignH::Left);
  engine::UiStyle::RectOf(caption.gameObject()).Stretch(14, 16, 80, 2);
  caption.outline = 1;
  engine::Text& count = engine::UiStyle::Label(root.transform(), "Count", "", 22, engine::TextAlignH::Right, true);
  engine::UiStyle::RectOf(count.gameObject()).Stretch(120, 16, 14, 2);
  count.outline = 1;
  auto& animator = count.gameObject().AddComponent<engine::UiAnimator>();
  animator.Add(animName, {engine::UiAnimation::Kind::PopIn, 0.12f});

  engine::GameObject& gauge = engine::UiStyle::Node(root.transform(), "SpawnGauge");
  // Insets of 6 and 38 leave the gauge 8 of the panel's 52 units of height.
  engine::UiStyle::RectOf(gauge).Stretch(12, 6, 12, 38);
  auto& gaugeBack = gauge.AddComponent<engine::Image>();
  gaugeBack.color = engine::Color{0, 0, 0, 0.6f};
  gaugeBack.raycastTarget = false;
  engine::GameObject& fillObject = engine::UiStyle::Node(gauge.transform(), "Fill");
  engine::UiStyle::RectOf(fillObject).Stretch();
  auto& fill = fillObject.AddComponent<engine::Image>();
  fill.fallbackColor = engine::Color::Rgba8(240, 110, 90);
  fill.type = engine::Image::Type::Filled;
  fill.fillAmount = 0;
  fill.raycastTarget = false;
  return holder.AddComponent<RemainEnemyView>(Parts{root, count, gauge, fill, animator});
}

}  // namespace mageborn
