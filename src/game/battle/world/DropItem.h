#pragma once

#include "engine/core/Routine.h"
#include "game/framework/GameTypes.h"
#include "game/framework/PoolItem.h"

namespace mageborn {

namespace engine {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

// A magic stone from a kill: pops up, falls onto a platform and waits there to be picked up by
// the player or a pet, for two minutes at most.
class DropItem : public PoolItem {
 public:
  Item_Type type = Item_Type::MagicStone;
  float amount = 0.0f;
  struct Parts {
    engine::SpriteRenderer& icon;
    engine::Rigidbody2D& rb;
    engine::Collider2D& collider;
  };

  explicit DropItem(const Parts& parts) : icon(&parts.icon), rb(&parts.rb), collider(&parts.collider) {}

  engine::SpriteRenderer* const icon;
  engine::Rigidbody2D* const rb;
  engine::Collider2D* const collider;
  static constexpr float lifeTime = 120.0f;
  // The pop before the fall, as the drop animation.
  static constexpr float dropAnimTime = 0.35f;
  static constexpr const char* MagicStoneSprite = "images/icon/goods/magic_stone";

  void Initialize(Item_Type itemType, float itemAmount);
  void WhenDropAnimEnd();
  bool landed() const { return landed_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;

 private:
  void TryPickUp(engine::Collider2D& other);
  static engine::Routine DropAnimRoutine(DropItem* self);
  static engine::Routine LifeRoutine(DropItem* self);
  engine::RoutineHandle life_;
  bool landed_ = false;
};

}  // namespace mageborn
