#include "game/battle/player/PlayerMoveController.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/effects/EffectManager.h"
#include "game/battle/hud/UiMoveStick.h"
#include "game/battle/player/PlayerBalance.h"
#include "game/battle/player/PlayerSound.h"
#include "game/battle/player/PlayerViewController.h"
#include "game/battle/skills/PlayerSkillCaster.h"
#include "game/data/player/TutorialProgress.h"
#include "game/framework/LayerMasks.h"
#include "game/framework/PopupManager.h"

namespace mageborn {

void PlayerMoveController::Start() {
  // Null: a field built without the HUD (tests, tools) has no pad.
  uiMoveStick = UiMoveStick::InstanceOrNull();
  FlipCharacter();
}

void PlayerMoveController::Update() {
  // Space is the jump button on a desktop.
  if (input().GetKeyDown(engine::Key::Space)) OnClickJumpButton();
  MovePlayer();
}

bool PlayerMoveController::MoveRestricted() const {
  // Null: while the mage is being built or torn down.
  PlayerSkillCaster* caster = PlayerSkillCaster::InstanceOrNull();
  return caster != nullptr && caster->isSkillMoveRestriction;
}

void PlayerMoveController::MovePlayer() {
  if (rb == nullptr) return;
  // A sideways double jump flies freely until it lands.
  if (isDoubleJump && !isUpJump) return;
  const int axis = MoveRestricted() ? 0 : GetHorizontalAxis();
  const engine::Vec2 v{static_cast<float>(axis) * PlayerBalance::moveSpeed, rb->velocity().y};
  rb->SetVelocity(v);
  // Null: while the mage is being built or torn down.
  if (PlayerViewController* view = PlayerViewController::InstanceOrNull()) {
    view->SetCurrentAnimation(v.Length() != 0.f ? AnimState::run : AnimState::idle);
  }
}

int PlayerMoveController::GetHorizontalAxis() {
  const int h = uiMoveStick != nullptr ? uiMoveStick->Horizontal : 0;
  if (h == -1) SetMoveDirection(MoveDirection::Left);
  if (h == 1) SetMoveDirection(MoveDirection::Right);
  return h;
}

void PlayerMoveController::SetMoveDirection(enum MoveDirection direction) {
  moveDirection = direction;
  FlipCharacter();
}

// The art faces left unflipped; facing right mirrors the view.
void PlayerMoveController::FlipCharacter() {
  if (characterView == nullptr) return;
  const engine::Vec2 s = characterView->localScale();
  const float x = std::abs(s.x);
  characterView->SetLocalScale({moveDirection == MoveDirection::Right ? -x : x, s.y});
}

void PlayerMoveController::AddForce(engine::Vec2 direction, float power) {
  if (rb == nullptr) return;
  rb->SetVelocity({0, 0});
  rb->AddImpulse(direction * power);
}

void PlayerMoveController::OnClickJumpButton() {
  if (autoMode_.Value()) {
    // Null: a field built for a test may have no popups.
    if (auto* popups = PopupManager::InstanceOrNull())
      popups->ShowAlarmMessage("자동사냥 중에는 점프를 사용 할 수 없습니다.");
    return;
  }
  JumpPlayer();
}

void PlayerMoveController::JumpPlayer() {
  if (rb == nullptr || MoveRestricted()) return;
  const int vertical = uiMoveStick != nullptr ? uiMoveStick->Vertical : 0;
  if (jumpCount == 1 && !isDoubleJump) {
    EffectManager::Instance().SpawnEffect("FeatherExplosion", transform().position());
    rb->SetVelocity({0, 0});
    const int a = GetHorizontalAxis();
    engine::Vec2 impulse;
    if (a != 0 && vertical <= 0) {
      impulse = {static_cast<float>(a) * PlayerBalance::doubleJumpPower, doubleJumpLift};
    } else {
      impulse = {0, PlayerBalance::doubleJumpPower + doubleJumpLift};
      isUpJump = true;
    }
    PlayerSound::Play(engine(), jumpSoundName);
    rb->AddImpulse(impulse);
    isDoubleJump = true;
    TutorialProgress::SetClear(TutorialStep::_2_Jump);
    return;
  }
  if (!canJump) return;
  canJump = false;
  if (vertical < 0) {
    // Drop-down: only through a platform that is not the map's floor.
    const engine::Vec2 from = jumpRayPos != nullptr ? jumpRayPos->position() : transform().position();
    engine::RaycastHit2D hit = scene().System<engine::PhysicsWorld>().Raycast(
        from, {0, -1}, dropRayLength, static_cast<uint32_t>(LayerMasks::PlatformLayerMask_Ray),
        engine::QueryTriggers::Ignore);
    if (!hit || hit.collider->gameObject().name() == "BottomBlock") {
      canJump = true;
    } else if (collider2D != nullptr) {
      collider2D->SetIsTrigger(true);
      dropping_ = true;
      TutorialProgress::SetClear(TutorialStep::_3_Down);
    }
    PlayerSound::Play(engine(), jumpSoundName);
    return;
  }
  rb->SetVelocity({0, 0});
  rb->AddImpulse({0, PlayerBalance::jumpPower});
  PlayerSound::Play(engine(), jumpSoundName);
  jumpCount += 1;
}

void PlayerMoveController::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.collider == nullptr) return;
  if (collision.collider->transform().position().y < transform().position().y) {
    dropping_ = false;
    isDoubleJump = false;
    isUpJump = false;
    canJump = true;
    jumpCount = 0;
  }
}

void PlayerMoveController::OnTriggerExit2D(engine::Collider2D& other) {
  if (collider2D == nullptr || !collider2D->isTrigger()) return;
  if (other.gameObject().layer() != LayerMasks::PlatformLayer) return;
  if (OverlapsPlatform()) return;  // still inside another one
  collider2D->SetIsTrigger(false);
  // Only a drop gives the jump back here; rising through keeps the air state until landing.
  if (dropping_) canJump = true;
  dropping_ = false;
  passingUp_ = false;
}

bool PlayerMoveController::IsOneWay(const engine::Collider2D& c) {
  const engine::GameObject& o = c.gameObject();
  return o.layer() == LayerMasks::PlatformLayer && !o.CompareTag(PlayerSkillCaster::wallString) &&
         o.name() != "BottomBlock";
}

bool PlayerMoveController::OverlapsPlatform() const {
  if (collider2D == nullptr) return false;
  const engine::Rect b = collider2D->bounds();
  for (engine::Collider2D* c : scene().System<engine::PhysicsWorld>().OverlapBoxAll(
           b.center(), {b.width, b.height}, 0.f, static_cast<uint32_t>(LayerMasks::PlatformLayerMask_Ray))) {
    if (c != collider2D && IsOneWay(*c)) return true;
  }
  return false;
}

void PlayerMoveController::FixedUpdate() { PassUpThroughPlatforms(); }

void PlayerMoveController::PassUpThroughPlatforms() {
  if (rb == nullptr || collider2D == nullptr) return;
  if (dropping_) {
    // A drop that misses every platform (the mage walked on past the one the ray found) must
    // still end on the floor, not below the map.
    if (collider2D->isTrigger() && HoldWallsAndFloor()) {
      collider2D->SetIsTrigger(false);
      dropping_ = false;
    }
    return;
  }
  const engine::Vec2 v = rb->velocity();
  const float dt = time().fixedDeltaTime();
  const engine::Rect b = collider2D->bounds();
  const float feet = b.y;
  auto& physics = scene().System<engine::PhysicsWorld>();
  const auto mask = static_cast<uint32_t>(LayerMasks::PlatformLayerMask_Ray);

  // A one-way platform whose top is above the feet, in or just ahead of the body, is met from
  // below or from the side: the body goes through it. Only from above does it hold.
  const engine::Vec2 ahead{std::abs(v.x) * dt * 2.f + 0.05f, std::abs(v.y) * dt * 2.f + 0.05f};
  const engine::Vec2 center = b.center() + engine::Vec2{v.x * dt, v.y * dt};
  bool meet = false;
  for (engine::Collider2D* c : physics.OverlapBoxAll(center, {b.width + ahead.x, b.height + ahead.y}, 0.f, mask,
                                                     engine::QueryTriggers::Ignore)) {
    if (c != collider2D && IsOneWay(*c) && c->bounds().yMax() > feet + 0.05f) {
      meet = true;
      break;
    }
  }
  if (meet && !collider2D->isTrigger()) {
    collider2D->SetIsTrigger(true);
    passingUp_ = true;
  }
  if (!passingUp_) return;

  HoldWallsAndFloor();
  if (!meet) {
    collider2D->SetIsTrigger(false);
    passingUp_ = false;
  }
}

// Walls and the floor stay solid while the body is a trigger. True when it landed on the floor.
bool PlayerMoveController::HoldWallsAndFloor() {
  const engine::Vec2 v = rb->velocity();
  const float dt = time().fixedDeltaTime();
  const engine::Rect b = collider2D->bounds();
  const float feet = b.y;
  auto& physics = scene().System<engine::PhysicsWorld>();
  const auto mask = static_cast<uint32_t>(LayerMasks::PlatformLayerMask_Ray);
  if (v.x != 0.f) {
    const engine::Vec2 dir{v.x > 0.f ? 1.f : -1.f, 0};
    for (const auto& hit : physics.RaycastAll(b.center(), dir, b.width * 0.5f + std::abs(v.x) * dt * 2.f, mask)) {
      if (hit.collider->gameObject().CompareTag(PlayerSkillCaster::wallString)) {
        rb->SetVelocity({0, rb->velocity().y});
        break;
      }
    }
  }
  if (v.y <= 0.f) {
    const engine::Vec2 from{b.center().x, feet + 0.05f};
    for (const auto& hit : physics.RaycastAll(from, {0, -1}, std::abs(v.y) * dt * 2.f + 0.1f, mask)) {
      if (hit.collider == collider2D || IsOneWay(*hit.collider)) continue;
      transform().SetPosition(transform().position() + engine::Vec2{0, hit.point.y - feet});
      rb->SetVelocity({rb->velocity().x, 0});
      isDoubleJump = false;
      isUpJump = false;
      canJump = true;
      jumpCount = 0;
      return true;
    }
  }
  return false;
}

}  // namespace mageborn
