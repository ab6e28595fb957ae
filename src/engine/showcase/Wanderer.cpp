#include "engine/showcase/Wanderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/showcase/SkeletonPlayer.h"

namespace mageborn::engine {

void Wanderer::Start() { player_ = GetComponent<SkeletonPlayer>(); }

void Wanderer::FixedUpdate() {
  const float dt = time().fixedDeltaTime();
  Vec2 p = transform().position();  // the feet
  velocity_.x = speed * static_cast<float>(direction_);
  velocity_.y += stage_->gravity * dt;
  if (grounded_) {
    jumpTimer_ += dt;
    if (jumpInterval > 0 && jumpTimer_ >= jumpInterval) {
      jumpTimer_ = 0;
      velocity_.y = jumpSpeed;
      grounded_ = false;
    } else if (hopping) {
      velocity_.y = jumpSpeed * 0.45f;
      grounded_ = false;
    }
  }
  const Vec2 before = p;
  p += velocity_ * dt;

  // Walls and patrol ends turn the walker around.
  for (const Rect& w : stage_->walls) {
    const bool overlapY = p.y < w.yMax() && p.y + half_.y * 2 > w.y;
    if (!overlapY) continue;
    if (direction_ > 0 && p.x + half_.x > w.x && before.x + half_.x <= w.x + 0.001f) {
      p.x = w.x - half_.x;
      direction_ = -1;
      onWallBounce.Emit();
    } else if (direction_ < 0 && p.x - half_.x < w.xMax() && before.x - half_.x >= w.xMax() - 0.001f) {
      p.x = w.xMax() + half_.x;
      direction_ = 1;
      onWallBounce.Emit();
    }
  }
  if (p.x > patrolMax) {
    p.x = patrolMax;
    direction_ = -1;
  } else if (p.x < patrolMin) {
    p.x = patrolMin;
    direction_ = 1;
  }

  // Land on a platform top when falling through it from above.
  grounded_ = false;
  if (velocity_.y <= 0) {
    for (const Rect& r : stage_->platforms) {
      const bool overX = p.x + half_.x * 0.6f > r.x && p.x - half_.x * 0.6f < r.xMax();
      if (overX && before.y >= r.yMax() - 0.001f && p.y <= r.yMax()) {
        p.y = r.yMax();
        velocity_.y = 0;
        grounded_ = true;
      }
    }
  }
  transform().SetPosition(p);
}

void Wanderer::Update() { Animate(); }

void Wanderer::Animate() {
  if (player_ == nullptr) return;
  player_->SetFacingRight(direction_ > 0);
  if (grounded_ || hopping) {
    player_->Play("walk");
  } else {
    player_->Play(velocity_.y > 0 ? "jump" : "fall");
  }
}

}  // namespace mageborn::engine
