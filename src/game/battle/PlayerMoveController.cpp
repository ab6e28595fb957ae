/*
 * Turns stick and jump input into the mage's velocity, facing and jumps. Each frame handles the
 * jump key first and then the walk, so a sideways double jump begun in that frame is not
 * overwritten by walking speed. The jump flags tie the methods together: JumpPlayer sets them,
 * MovePlayer reads them, and landing or leaving a platform resets them. Dropping through a
 * platform works by making the collider a trigger until it has left the platform.
 */
#include "game/battle/PlayerMoveController.h"

#include "engine/core/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/AutoManager.h"
#include "game/battle/EffectManager.h"
#include "game/battle/GameBalance.h"
#include "game/battle/PlayerSkillCaster.h"
#include "game/battle/PlayerSound.h"
#include "game/battle/PlayerViewController.h"
#include "game/battle/UiMoveStick.h"
#include "game/framework/LayerMasks.h"
#include "game/framework/PopupManager.h"

namespace mageborn {

void PlayerMoveController::Start() {
  if (rb == nullptr) rb = GetComponent<engine::Rigidbody2D>();
  if (collider2D == nullptr) collider2D = GetComponent<engine::Collider2D>();
  uiMoveStick = UiMoveStick::InstanceOrNull();
  FlipCharacter();
}

void PlayerMoveController::Update() {
  // Space is the jump button on a desktop.
  if (input().GetKeyDown(engine::Key::Space)) OnClickJumpButton();
  MovePlayer();
}

bool PlayerMoveController::MoveRestricted() const {
  PlayerSkillCaster* caster = PlayerSkillCaster::InstanceOrNull();
  return caster != nullptr && caster->isSkillMoveRestriction;
}

void PlayerMoveController::MovePlayer() {
  if (rb == nullptr) return;
  // A sideways double jump flies freely until it lands.
  if (isDoubleJump && !isUpJump) return;
  // While a skill restricts movement the stick is not read at all, so the mage neither walks nor
  // turns.
  const int axis = MoveRestricted() ? 0 : GetHorizontalAxis();
  // The vertical speed is carried over; writing zero would cancel jumps and falls every frame.
  const engine::Vec2 v{static_cast<float>(axis) * PlayerBalance::moveSpeed, rb->velocity().y};
  rb->SetVelocity(v);
  if (PlayerViewController* view = PlayerViewController::InstanceOrNull()) {
    // Length includes vertical speed, so a mage rising or falling straight also shows the run
    // animation.
    view->SetCurrentAnimation(v.Length() != 0.f ? AnimState::run : AnimState::idle);
  }
}

// Reading the axis also turns the mage; a centred or absent stick gives 0 and keeps the last
// facing.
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
  // Starting from the absolute value makes repeated calls harmless: a scale of -2 facing right
  // stays -2, and facing left gives 2.
  const float x = std::abs(s.x);
  characterView->SetLocalScale({moveDirection == MoveDirection::Right ? -x : x, s.y});
}

void PlayerMoveController::AddForce(engine::Vec2 direction, float power) {
  if (rb == nullptr) return;
  // Existing motion is cleared so the push is equally strong whatever the mage was doing.
  rb->SetVelocity({0, 0});
  rb->AddImpulse(direction * power);
}

void PlayerMoveController::OnClickJumpButton() {
  // Only the button is refused during auto-hunt; JumpPlayer itself does not check the mode.
  if (AutoManager::Instance().IsAutoMode()) {
    if (auto* popups = PopupManager::InstanceOrNull()) popups->ShowAlarmMessage("자동사냥 중에는 점프를 사용 할 수 없습니다.");
    return;
  }
  JumpPlayer();
}

void PlayerMoveController::JumpPlayer() {
  if (rb == nullptr || MoveRestricted()) return;
  const int vertical = uiMoveStick != nullptr ? uiMoveStick->Vertical : 0;
  // Tested before canJump, which the first jump has already cleared. A count of 1 means a normal
  // jump was made and no landing has followed.
  if (jumpCount == 1 && !isDoubleJump) {
    EffectManager::Instance().SpawnEffect("FeatherExplosion", transform().position());
    rb->SetVelocity({0, 0});
    const int a = GetHorizontalAxis();
    engine::Vec2 impulse;
    // Stick right and not up gives a sideways leap; stick up, or no sideways input, gives a
    // vertical one, which isUpJump marks so that walking control continues in the air.
    if (a != 0 && vertical <= 0) {
      impulse = {static_cast<float>(a) * PlayerBalance::doubleJumpPower, doubleJumpLift};
    } else {
      impulse = {0, PlayerBalance::doubleJumpPower + doubleJumpLift};
      isUpJump = true;
    }
    PlayerSound::Play(engine(), jumpSoundName);
    rb->AddImpulse(impulse);
    isDoubleJump = true;
    return;
  }
  if (!canJump) return;
  // Blocks further ground jumps until a landing or the end of a drop sets it again.
  canJump = false;
  if (vertical < 0) {
    // Drop-down: only through a platform that is not the map's floor.
    const engine::Vec2 from = jumpRayPos != nullptr ? jumpRayPos->position() : transform().position();
    engine::RaycastHit2D hit = scene().System<engine::PhysicsWorld>().Raycast(
        from, {0, -1}, dropRayLength, static_cast<uint32_t>(LayerMasks::PlatformLayerMask_Ray),
        engine::QueryTriggers::Ignore);
    if (!hit || hit.collider->gameObject().name() == "BottomBlock") {
      // Nothing to drop through, so the jump is handed back at once; no landing would follow to do
      // it.
      canJump = true;
    } else if (collider2D != nullptr) {
      collider2D->SetIsTrigger(true);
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
  // Compares object positions, not contact points: only something whose position is below the
  // mage's counts as ground.
  if (collision.collider->transform().position().y < transform().position().y) {
    isDoubleJump = false;
    isUpJump = false;
    canJump = true;
    jumpCount = 0;
  }
}

void PlayerMoveController::OnTriggerExit2D(engine::Collider2D& other) {
  if (collider2D == nullptr || !collider2D->isTrigger()) return;
  // Other layers are ignored, so leaving a portal or a drop midway does not make the mage solid
  // inside the platform.
  if (other.gameObject().layer() != LayerMasks::PlatformLayer) return;
  collider2D->SetIsTrigger(false);
  canJump = true;
}

}  // namespace mageborn
