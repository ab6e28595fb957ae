/*
 * Builds the battle's effects, damage numbers and drops from code. RegisterEffects stores a
 * builder under each effect name; when one is requested, BuildEffect turns the name into a look
 * and assembles a picture and a particle burst from it. Damage texts and drops have builders of
 * their own with the same shape. Sorting orders are shared across all three: drops at 50, effect
 * pictures at 200, sparks at 201, damage numbers at 300 and their critical icon at 301.
 */
#include "game/battle/BattleTemplates.h"

#include <array>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "game/battle/effects/DamageText.h"
#include "game/battle/effects/ParticleEffect.h"
#include "game/battle/world/DropItem.h"
#include "game/framework/LayerMasks.h"

namespace mageborn {

namespace {

using engine::Color;
using engine::GameObject;

// LookOf fills this by position, so reordering the fields would silently change every effect.
struct EffectLook {
  float size;     // world units across
  float life;     // seconds
  Color sparks;   // particle colour
  int burst;      // particles
  float yOffset;  // the picture's centre above the spawn point
};

EffectLook LookOf(std::string_view name) {
  // Called only after starts_with has matched the same prefix, so the cut stays inside the name.
  auto element = [&](std::string_view prefix) { return name.substr(prefix.size()); };
  auto tint = [](std::string_view e) {
    if (e == "Fire") return Color::Rgba8(255, 140, 60);
    if (e == "Ice") return Color::Rgba8(140, 210, 255);
    if (e == "Lightning") return Color::Rgba8(255, 235, 90);
    if (e == "Wind") return Color::Rgba8(150, 255, 170);
    if (e == "Shadow" || e == "Void") return Color::Rgba8(190, 120, 255);
    // Any element without a line above gets this pale violet; "Arcane" is one.
    return Color::Rgba8(200, 170, 255);
  };
  if (name.starts_with("Hit_")) return {1.6f, 0.35f, tint(element("Hit_")), 10, 0.6f};
  if (name.starts_with("Cast_")) return {2.0f, 0.5f, tint(element("Cast_")), 8, 0.2f};
  if (name.starts_with("Aura_")) return {2.2f, 0.7f, tint(element("Aura_")), 12, 1.0f};
  if (name == "LevelUp") return {3.0f, 1.2f, Color::Rgba8(255, 220, 120), 30, 1.0f};
  if (name == "GenericDeath") return {1.8f, 0.6f, Color::Rgba8(230, 230, 240), 14, 0.0f};
  if (name == "FeatherExplosion") return {1.4f, 0.5f, Color::White(), 12, 0.0f};
  if (name == "LightningFloorYellowTrail") return {2.5f, 0.45f, Color::Rgba8(255, 235, 90), 10, 0.3f};
  return {1.5f, 0.6f, Color::White(), 8, 0.5f};
}

// Each element is combined with three kinds in RegisterEffects, giving 21 names besides the four
// single ones. The array size is written out and must grow with the list, and a new element needs
// a line in the tint lambda to get its own colour.
constexpr std::array<std::string_view, 7> kElements = {"Fire", "Ice", "Lightning", "Wind", "Shadow", "Void", "Arcane"};

}  // namespace

GameObject& BattleTemplates::BuildEffect(engine::Scene& scene, engine::Transform* parent, const std::string& name) {
  // Lives until the function returns, so the root, its children and all their components are made
  // inside one build scope.
  engine::Scene::BuildScope scope(scene);
  const EffectLook look = LookOf(name);
  GameObject& root = scene.CreateGameObject(name, parent);
  root.AddComponent<ParticleEffect>(look.life);

  GameObject& picture = scene.CreateGameObject("Picture", &root.transform());
  picture.transform().SetLocalPosition({0, look.yOffset});
  // Dividing the picture's pixels by the wanted width gives the scale: a size of 1.6 means 160
  // pixels per unit, so 256 pixels span 1.6 units.
  engine::Sprite sprite;
  sprite.texture = "Effect/" + name;
  // Effect pictures are 256 px square.
  sprite.pixelsPerUnit = 256.0f / look.size;
  picture.AddComponent<engine::SpriteRenderer>(sprite).sortingOrder = 200;

  engine::ParticleSettings sparks;
  // With no rate and no looping there is no steady stream; the look's burst count is the upper
  // limit on particles.
  sparks.rate = 0;
  sparks.looping = false;
  sparks.duration = 0.05f;
  sparks.maxParticles = look.burst;
  // Sparks live between half and all of the effect's life, 0.175 to 0.35 seconds for a hit, so
  // none is set to last longer than the life given to ParticleEffect.
  sparks.lifetimeMin = look.life * 0.5f;
  sparks.lifetimeMax = look.life;
  sparks.speedMin = 1.5f;
  sparks.speedMax = 4.0f;
  sparks.startSize = 0.18f;
  sparks.endSize = 0.02f;
  sparks.startColor = look.sparks;
  // The same colour at zero alpha, so sparks fade out without shifting hue.
  sparks.endColor = look.sparks.WithAlpha(0);
  sparks.texture = "images/fx/particle_dot";
  GameObject& burst = scene.CreateGameObject("Sparks", &root.transform());
  burst.transform().SetLocalPosition({0, look.yOffset});
  auto& particles = burst.AddComponent<engine::ParticleSystem>(sparks);
  particles.sortingOrder = 201;
  return root;
}

void BattleTemplates::RegisterEffects(engine::Resources& resources) {
  std::vector<std::string> names = {"GenericDeath", "LevelUp", "FeatherExplosion", "LightningFloorYellowTrail"};
  for (std::string_view e : kElements) {
    for (std::string_view kind : {"Hit_", "Cast_", "Aura_"}) names.push_back(std::string(kind) + std::string(e));
  }
  for (const std::string& name : names) {
    // The name is captured by value because the local list is gone by the time the builder runs.
    resources.RegisterTemplate(name, [name](engine::Scene& scene, engine::Transform* parent) -> GameObject& {
      return BuildEffect(scene, parent, name);
    });
  }
}

GameObject& BattleTemplates::BuildDamageText(engine::Scene& scene, engine::Transform* parent) {
  engine::Scene::BuildScope scope(scene);
  GameObject& root = scene.CreateGameObject("DamageText", parent);
  auto& text = root.AddComponent<engine::WorldText>();
  text.sortingOrder = 300;
  engine::TextStyle normal;
  normal.size = 30;
  normal.bold = true;
  normal.outline = 2;
  normal.alignH = engine::TextAlignH::Center;
  normal.alignV = engine::TextAlignV::Middle;
  // Copied after the shared settings are made, so a change to the normal style's weight or
  // alignment reaches critical hits too; only size and outline colour differ.
  engine::TextStyle critical = normal;
  critical.size = 40;
  critical.outlineColor = Color::Rgba8(120, 20, 0);
  GameObject& icon = scene.CreateGameObject("CriticalIcon", &root.transform());
  icon.transform().SetLocalPosition({-0.55f, 0.05f});
  engine::Sprite mark;
  mark.texture = "images/ui/critical_mark";
  // Makes a 128-pixel picture 0.45 units across.
  mark.pixelsPerUnit = 128.0f / 0.45f;
  auto& iconRenderer = icon.AddComponent<engine::SpriteRenderer>(mark);
  iconRenderer.sortingOrder = 301;
  // Added last because it is handed the text and the icon renderer made above.
  root.AddComponent<DamageText>(DamageText::Parts{text, iconRenderer, normal, critical, 0.9f});
  return root;
}

GameObject& BattleTemplates::BuildDropItem(engine::Scene& scene, engine::Transform* parent) {
  engine::Scene::BuildScope scope(scene);
  GameObject& root = scene.CreateGameObject("DropItem", parent);
  root.SetLayer(LayerMasks::DropItemSpawnedLayer);
  auto& rb = root.AddComponent<engine::Rigidbody2D>();
  // The icon sits on the same object as the body, so a spinning body would turn the picture with
  // it.
  rb.SetFreezeRotation(true);
  auto& collider = root.AddComponent<engine::CircleCollider2D>(0.22f);
  engine::Sprite stone;
  stone.texture = DropItem::MagicStoneSprite;
  // 256 pixels per unit, so a 128-pixel stone is 0.5 units wide; the collider's radius of 0.22
  // sits just inside its half width of 0.25.
  stone.pixelsPerUnit = 128.0f / 0.5f;
  auto& icon = root.AddComponent<engine::SpriteRenderer>(stone);
  icon.sortingOrder = 50;
  root.AddComponent<DropItem>(DropItem::Parts{icon, rb, collider});
  return root;
}

}  // namespace mageborn
