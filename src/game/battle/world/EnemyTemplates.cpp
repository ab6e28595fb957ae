/*
 * Turns rows of the monster template sheet into builders that can be called by name. Register
 * stores a builder for each row, and that builder runs Build, which puts a whole monster together:
 * a root with its physics body, HP and mover, then children for the skeleton, the hit trigger and
 * the HP bar. A row decides the name, size, mover and skin; the rest is fixed here.
 */
#include "game/battle/world/EnemyTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/FieldLayers.h"
#include "game/battle/world/AgentHpController.h"
#include "game/battle/world/Enemy.h"
#include "game/battle/world/EnemyHitObject.h"
#include "game/battle/world/EnemyHpBar.h"
#include "game/battle/world/EnemyMoveController.h"
#include "game/battle/world/EnemyView.h"
#include "game/battle/world/FlyEnemyMoveController.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/LayerMasks.h"

namespace mageborn {

namespace {

using engine::GameObject;
using engine::Vec2;

// The pivot at the left middle and the shift of half the width centre the bar on its parent, and a
// later change of the x scale leaves its left end in place.
engine::SpriteRenderer& Bar(engine::Scene& scene, GameObject& parent, const char* name, const char* texture,
                            engine::Color color, float width, float height) {
  GameObject& bar = scene.CreateGameObject(name, &parent.transform());
  bar.transform().SetLocalPosition({-width * 0.5f, 0});
  engine::Sprite sprite;
  sprite.texture = texture;
  sprite.pivot = {0.0f, 0.5f};
  // The bar pictures are 256 px wide; this makes them `width` units across at scale 1.
  sprite.pixelsPerUnit = 256.0f / width;
  auto& renderer = bar.AddComponent<engine::SpriteRenderer>(sprite);
  renderer.color = color;
  // At scale 1 a 36 px tall picture stands 36 / pixelsPerUnit units high: for width 1 that is
  // about 0.14, so a height of 0.12 needs a y scale of about 0.85.
  bar.transform().SetLocalScale({1.0f, height / (36.0f / sprite.pixelsPerUnit)});
  return renderer;
}

}  // namespace

GameObject& EnemyTemplates::Build(engine::Scene& scene, engine::Transform* parent, const EnemyTemplateData& look,
                                  bool withMover) {
  engine::Scene::BuildScope scope(scene);
  GameObject& root = scene.CreateGameObject("Enemy_" + look.name, parent);
  root.SetLayer(LayerMasks::EnemyLayer);
  // A mover text other than "fly" gives a walker.
  const bool flies = look.mover == "fly";

  auto& rb = root.AddComponent<engine::Rigidbody2D>();
  rb.SetFreezeRotation(true);
  if (flies) rb.SetGravityScale(0.0f);
  auto& body = root.AddComponent<engine::BoxCollider2D>(Vec2{look.width, look.height});
  // Raises the box by half its height so the root's origin lies at the feet: a height of 2 covers
  // y from 0 to 2.
  body.SetOffset({0, look.height * 0.5f});
  body.SetMaterial({0.0f, 0.0f});

  root.AddComponent<Enemy>();
  root.AddComponent<AgentHpController>();
  // Made before the mover because the walker takes this transform to flip; turning only this child
  // leaves the body, the hit trigger and the bar as they are.
  GameObject& view = scene.CreateGameObject("CharacterView", &root.transform());
  if (withMover && flies) {
    root.AddComponent<FlyEnemyMoveController>(rb);
  } else if (withMover) {
    root.AddComponent<EnemyMoveController>(rb, view.transform());
  }
  auto& skeleton = view.AddComponent<engine::SkeletonRenderer>();
  skeleton.sortingOrder = 10;
  view.AddComponent<EnemyView>(look.skin);

  GameObject& hitter = scene.CreateGameObject("EnemyHitObject", &root.transform());
  hitter.SetLayer(FieldLayers::EnemyHitLayer);
  // Four fifths of the body around the same centre: a width of 2 gives 1.6, leaving 0.2 clear on
  // each side.
  auto& hitBox = hitter.AddComponent<engine::BoxCollider2D>(Vec2{look.width * 0.8f, look.height * 0.8f});
  hitBox.SetOffset({0, look.height * 0.5f});
  hitBox.SetIsTrigger(true);
  hitter.AddComponent<EnemyHitObject>(hitBox);

  GameObject& barRoot = scene.CreateGameObject("EnemyHpBar", &root.transform());
  barRoot.transform().SetLocalPosition({0, look.height + 0.35f});
  const float barWidth = std::max(1.0f, look.width);
  // 0.08 larger than the bars in both directions, so it reaches 0.04 past them all round.
  auto& frame = Bar(scene, barRoot, "Frame", "images/ui/gauge_frame", engine::Color::White(), barWidth + 0.08f, 0.2f);
  frame.transform().SetLocalPosition({-(barWidth + 0.08f) * 0.5f, 0});
  auto& back =
      Bar(scene, barRoot, "Back", "images/ui/gauge_frame", engine::Color{0.1f, 0.08f, 0.1f, 1}, barWidth, 0.12f);
  auto& grey =
      Bar(scene, barRoot, "Grey", "images/ui/gauge_exp", engine::Color{0.95f, 0.95f, 0.95f, 1}, barWidth, 0.12f);
  auto& green =
      Bar(scene, barRoot, "Green", "images/ui/gauge_exp", engine::Color{0.35f, 0.95f, 0.35f, 1}, barWidth, 0.12f);
  GameObject& hard = scene.CreateGameObject("HardIcon", &barRoot.transform());
  hard.transform().SetLocalPosition({-barWidth * 0.5f - 0.2f, 0});
  engine::Sprite badge;
  badge.texture = "images/ui/hard_monster";
  badge.pixelsPerUnit = 128.0f / 0.4f;
  hard.AddComponent<engine::SpriteRenderer>(badge).sortingOrder = 130;
  hard.SetActive(false);
  barRoot.AddComponent<EnemyHpBar>(EnemyHpBar::Parts{frame, back, grey, green, hard});
  // Enemy, its HP and its mover sit on the object in that order (their Awake/OnEnable order),
  // and the mover and the bar come after them: they find each other when they wake.
  return root;
}

// The lambda holds its own copy of the row, so a builder does not depend on the sheet's array
// staying in place. The rows are read during this call, so the sheet has to be loaded before it.
void EnemyTemplates::Register(engine::Resources& resources) {
  for (const EnemyTemplateData& look : TableManager::Instance().EnemyTemplate().dataArray) {
    resources.RegisterTemplate(
        "Enemy/" + look.name,
        [look](engine::Scene& scene, engine::Transform* parent) -> GameObject& { return Build(scene, parent, look); });
  }
}

}  // namespace mageborn
