/*
 * Runs a drop through three states by switching its gravity, trigger flag and layer: a weightless
 * pop, a solid fall, then a still trigger on the platform. OnEnable starts the pop, a routine ends
 * it, and the platform collision sets the last state. After that a pickup or the life timer
 * deactivates the object.
 */
#include "game/battle/world/DropItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/player/DatabaseManager.h"
#include "game/framework/CommonString.h"
#include "game/framework/LayerMasks.h"

namespace mageborn {

void DropItem::OnEnable() {
  landed_ = false;
  if (rb != nullptr) {
    rb->SetGravityScale(0.0f);
    // Without gravity the pop climbs at a steady 4 units a second, about 1.4 units in the 0.35 s
    // before the fall.
    rb->SetVelocity({random().Range(-1.5f, 1.5f), 4.0f});
  }
  if (collider != nullptr) collider->SetIsTrigger(true);
  gameObject().SetLayer(LayerMasks::DropItemSpawnedLayer);
  StartRoutine(DropAnimRoutine(this));
}

void DropItem::OnDisable() {
  PoolItem::OnDisable();
  gameObject().SetLayer(LayerMasks::DropItemSpawnedLayer);
}

void DropItem::Initialize(Item_Type itemType, float itemAmount) {
  type = itemType;
  amount = itemAmount;
  if (icon != nullptr) {
    engine::Sprite sprite = icon->sprite();
    sprite.texture = MagicStoneSprite;
    icon->SetSprite(sprite);
  }
  // A reused drop must not keep the timer of its earlier life, which could remove it too soon.
  StopRoutine(life_);
  life_ = StartRoutine(LifeRoutine(this));
}

engine::Routine DropItem::DropAnimRoutine(DropItem* self) {
  co_await engine::Wait(dropAnimTime);
  self->WhenDropAnimEnd();
}

engine::Routine DropItem::LifeRoutine(DropItem* self) {
  co_await engine::Wait(lifeTime);
  self->gameObject().SetActive(false);
}

void DropItem::WhenDropAnimEnd() {
  if (collider != nullptr) collider->SetIsTrigger(false);
  if (rb != nullptr) rb->SetGravityScale(2.0f);
}

void DropItem::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (landed_ || collision.gameObject().layer() != LayerMasks::PlatformLayer) return;
  landed_ = true;
  if (rb != nullptr) {
    rb->SetGravityScale(0.0f);
    rb->SetVelocity({0, 0});
  }
  gameObject().SetLayer(LayerMasks::DropItemLayer);
  // A trigger again, so the player and pets pass through it and the overlap callbacks do the
  // pickup.
  if (collider != nullptr) collider->SetIsTrigger(true);
}

void DropItem::OnTriggerEnter2D(engine::Collider2D& other) { TryPickUp(other); }
void DropItem::OnTriggerStay2D(engine::Collider2D& other) { TryPickUp(other); }

void DropItem::TryPickUp(engine::Collider2D& other) {
  // The player and a pet may touch it in the same step; the first one deactivates it, so the
  // amount is paid once.
  if (!gameObject().activeSelf()) return;
  const engine::GameObject& by = other.gameObject();
  if (!by.CompareTag(Tags::Player) && !by.CompareTag(Tags::Pet)) return;
  gameObject().SetActive(false);
  if (type == Item_Type::MagicStone && DatabaseManager::IsInstance())
    DatabaseManager::Instance().goodsTable.GetMagicStone(amount);
}

}  // namespace mageborn
