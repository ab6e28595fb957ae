/*
 * Walks an object back and forth, turning at the patrol ends and at walls, and jumping when it
 * stands. FixedUpdate sets the velocity and whether the box is solid; Update turns direction,
 * grounded state and vertical speed into a facing and an animation. Start fetches the components
 * both rely on.
 */
#include "engine/showcase/Wanderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/showcase/SkeletonPlayer.h"

namespace mageborn::engine {

void Wanderer::Start() {
  body_ = GetComponent<Rigidbody2D>();
  box_ = GetComponent<BoxCollider2D>();
  player_ = GetComponent<SkeletonPlayer>();
}

void Wanderer::OnCollisionEnter2D(const Collision2D& collision) {
  // Walking right, direction_ is 1 and a wall's normal has x -1; the product is negative, so the
  // walker turns. A floor's normal has x near 0 and is passed over.
  for (const auto& contact : collision.contacts) {
    // A wall pushes sideways against the way we walk.
    if (std::fabs(contact.normal.x) > 0.7f && contact.normal.x * static_cast<float>(direction_) < 0) {
      direction_ = -direction_;
      onWallBounce.Emit();
      // Stops at the first match, as a second contact point on the same wall could otherwise be
      // handled too.
      return;
    }
  }
}

void Wanderer::FixedUpdate() {
  if (body_ == nullptr || box_ == nullptr) return;
  PhysicsWorld& world = scene().System<PhysicsWorld>();
  const uint32_t platforms = LayerMask::GetMask("Platform");
  const Vec2 feet = transform().position();
  const Vec2 size = box_->size();
  Vec2 v = body_->velocity();

  // Standing: something solid just under the feet while not rising.
  grounded_ = v.y <= 0.05f && static_cast<bool>(world.BoxCast(feet + Vec2{0, 0.05f}, {size.x * 0.8f, 0.04f}, 0, {0, -1},
                                                              0.1f, platforms, QueryTriggers::Ignore));
  if (feet.x > patrolMax) direction_ = -1;
  if (feet.x < patrolMin) direction_ = 1;
  v.x = speed * static_cast<float>(direction_);
  if (grounded_) {
    // Counts time on the ground alone, so a jump interval starts running at landing.
    jumpTimer_ += time().fixedDeltaTime();
    // A platform just ahead, above the feet and below the top of a jump.
    const float ahead = static_cast<float>(direction_) * 1.0f;
    const bool ledge = climbsPlatforms && jumpTimer_ > 0.3f &&
                       world.OverlapBox(feet + Vec2{ahead, 0.2f + jumpReach * 0.5f}, {1.0f, jumpReach}, 0, platforms,
                                        QueryTriggers::Ignore) != nullptr;
    if (ledge || (jumpInterval > 0 && jumpTimer_ >= jumpInterval)) {
      jumpTimer_ = 0;
      v.y = jumpSpeed;
    } else if (hopping) {
      v.y = jumpSpeed;
    }
  }
  body_->SetVelocity(v);

  if (!oneWayPlatforms) return;
  // One-way platforms: pass up through them, land on them from above.
  const Vec2 centre = feet + box_->offset();
  // Tests a box shrunk to 95 percent, so merely standing on a platform does not count as being
  // inside it: a height of 1.8 becomes 1.71, leaving 0.045 free at the feet.
  const bool inside = world.OverlapBox(centre, size * 0.95f, 0, platforms, QueryTriggers::Ignore) != nullptr;
  box_->SetIsTrigger(v.y > 0.1f || inside);
}

void Wanderer::Update() {
  if (player_ == nullptr) return;
  player_->SetFacingRight(direction_ > 0);
  // A hopping walker keeps its walk animation in the air as well.
  if (grounded_ || hopping) {
    player_->Play("walk");
  } else {
    player_->Play(body_ != nullptr && body_->velocity().y > 0 ? "jump" : "fall");
  }
}

}  // namespace mageborn::engine
