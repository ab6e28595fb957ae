/*
 * Makes the worn magic book's sprite drift after the player. Build places an anchor point and the
 * book at the same offset under the player, and Start then detaches the book so that it no longer
 * moves rigidly with its parent. Update closes part of the gap to the anchor each frame, while the
 * equipment subscription swaps the picture or hides the book.
 */
#include "game/battle/player/MagicBookIndicator.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/player/DatabaseManager.h"

namespace mageborn {

void MagicBookIndicator::Start() {
  if (magicBookObject != nullptr) {
    // Free of the mage, so it trails in world space.
    const engine::Vec2 at = transform().position();
    magicBookObject->transform().SetParent(nullptr);
    magicBookObject->transform().SetPosition(at);
  }
  if (!DatabaseManager::IsInstance()) return;
  if (auto* worn = DatabaseManager::Instance().equipmentTable.GetTableData(EquipmentTable::MagicBook))
    Own(worn->Subscribe([this](int id) { WhenMagicBookChanged(id); }));
}

void MagicBookIndicator::WhenMagicBookChanged(int id) {
  if (magicBookObject == nullptr) return;
  // An id of -1 means no book is worn.
  magicBookObject->SetActive(id != -1);
  if (id == -1 || magicBookIcon == nullptr) return;
  // Changes only the texture on a copy of the current sprite, which keeps the pixels per unit set
  // in Build.
  engine::Sprite sprite = magicBookIcon->sprite();
  sprite.texture = "images/icon/magicbook/book_" + std::to_string(id);
  magicBookIcon->SetSprite(sprite);
}

void MagicBookIndicator::Update() {
  // A hidden book doesn't follow; when shown again it trails in from where it stopped.
  if (magicBookObject == nullptr || followingPoint == nullptr || !magicBookObject->activeSelf()) return;
  const engine::Vec2 from = magicBookObject->transform().position(), to = followingPoint->position();
  // A factor of frame time × speed: it trails smoothly and never overshoots.
  const float t = std::min(1.f, time().deltaTime() * followSpeed);
  magicBookObject->transform().SetPosition({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
}

MagicBookIndicator& MagicBookIndicator::Build(engine::Scene& scene, engine::Transform& player) {
  engine::Scene::BuildScope build(scene);
  // Stays a child of the player, so its world position moves with the mage and gives Update its
  // target.
  engine::GameObject& point = scene.CreateGameObject("MagicBookFollowPoint", &player);
  point.transform().SetLocalPosition({-0.5f, 2.4f});
  engine::GameObject& root = scene.CreateGameObject("MagicBookIndicator", &player);
  root.transform().SetLocalPosition({-0.5f, 2.4f});
  engine::GameObject& book = scene.CreateGameObject("MagicBook", &root.transform());
  auto& icon = book.AddComponent<engine::SpriteRenderer>();
  engine::Sprite sprite;
  sprite.texture = "images/icon/magicbook/book_0";
  sprite.pixelsPerUnit = 160;
  icon.SetSprite(sprite);
  icon.sortingOrder = 53;
  return root.AddComponent<MagicBookIndicator>(Parts{book, icon, point.transform()});
}

}  // namespace mageborn
