/*
 * Walks a monster sideways: it patrols between walls, and after a hit it heads for the player for
 * a while. Direction, state and row feed UpdateMoveDirection, which computes the velocity and the
 * facing; ApplyVelocity then puts it on the body, from the steering routine once a second or at a
 * wall touch. A knockback holds the steering off until its own routine ends.
 */
#include "game/battle/world/EnemyMoveController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/world/AgentHpController.h"
#include "game/framework/CommonString.h"
#include "game/framework/LayerMasks.h"

namespace mageborn {

void EnemyMoveController::Awake() {
  Own(moveDirectionType.Subscribe([this](MoveDirection) { UpdateMoveDirection(); }));
  Own(moveState.Subscribe([this](MoveState state) {
    if (state == MoveState::FollowPlayer) UpdateMoveDirection();
  }));
  Own(enemyInfo.Subscribe([this](const EnemyTableData*) { UpdateMoveDirection(); }));
  if (auto* hp = GetComponent<AgentHpController>()) {
    Own(hp->WhenAgentDamaged.Subscribe([this](float) {
      SetMoveState(MoveState::FollowPlayer);
      // Each hit restarts the delay, so the chase lasts returnStateDelay from the latest hit.
      StopRoutine(returnState_);
      returnState_ = StartRoutine(ReturnStateRoutine(this));
      UpdateMoveDirection();
    }));
  }
}

void EnemyMoveController::Start() {
  if (characterView != nullptr) characterView->SetDepth(random().Range(-1.0f, -0.01f));
}

void EnemyMoveController::OnEnable() {
  moveState.Set(MoveState::Normal);
  nowKnockBack = false;
  StopRoutine(returnState_);
  moveDirectionType.Set(random().Range(0, 2) == 0 ? MoveDirection::Left : MoveDirection::Right);
  // Called outright, because the state handler does nothing for Normal and the direction may be
  // the same as before.
  UpdateMoveDirection();
  steering_ = StartRoutine(SteeringRoutine(this));
}

void EnemyMoveController::SetMoveState(MoveState state) { moveState.Set(state); }

void EnemyMoveController::UpdateMoveDirection() {
  float speed = moveSpeed();
  if (moveState.Value() == MoveState::FollowPlayer) speed += followMoveSpeedAddValue;
  const bool right = moveDirectionType.Value() == MoveDirection::Right;
  moveDirection = {right ? speed : -speed, 0.0f};
  if (characterView != nullptr) {
    // The art faces left; facing right mirrors it.
    const engine::Vec2 s = characterView->localScale();
    // fabs drops the present sign first, so a repeated call with the same direction does not flip
    // the view back.
    characterView->SetLocalScale({right ? -std::fabs(s.x) : std::fabs(s.x), s.y});
  }
}

void EnemyMoveController::ApplyVelocity() {
  // The vertical speed is written as 0 too, so each call also cancels a rise or fall.
  if (rb != nullptr) rb->SetVelocity({moveDirection.x, 0.0f});
}

engine::GameObject* EnemyMoveController::Player() {
  if (!player_) player_ = scene().FindWithTag(Tags::Player);
  return player_.get();
}

engine::Routine EnemyMoveController::SteeringRoutine(EnemyMoveController* self) {
  while (true) {
    if (self->moveState.Value() == MoveState::FollowPlayer) {
      if (engine::GameObject* player = self->Player()) {
        self->moveDirectionType.Set(player->transform().position().x >= self->transform().position().x
                                        ? MoveDirection::Right
                                        : MoveDirection::Left);
      }
    }
    if (!self->nowKnockBack) self->ApplyVelocity();
    co_await engine::Wait(1.0);
  }
}

engine::Routine EnemyMoveController::ReturnStateRoutine(EnemyMoveController* self) {
  co_await engine::Wait(returnStateDelay);
  self->SetMoveState(MoveState::Normal);
}

void EnemyMoveController::WallTouched(const engine::GameObject& other) {
  // A wall turns only a patrolling monster; a chasing one keeps its direction toward the player.
  if (other.layer() != LayerMasks::EnemyWallLayer || moveState.Value() != MoveState::Normal) return;
  moveDirectionType.Set(moveDirectionType.Value() == MoveDirection::Left ? MoveDirection::Right : MoveDirection::Left);
  // Without this the body would keep its old velocity until the next steering tick, up to a second
  // later.
  ApplyVelocity();
}

void EnemyMoveController::OnCollisionEnter2D(const engine::Collision2D& collision) {
  WallTouched(collision.gameObject());
}

void EnemyMoveController::OnTriggerEnter2D(engine::Collider2D& other) { WallTouched(other.gameObject()); }

void EnemyMoveController::SetKnockBack() {
  const EnemyTableData* row = enemyInfo.Value();
  if (nowKnockBack || row == nullptr || row->knockbackpower == 0 || rb == nullptr) return;
  engine::GameObject* player = Player();
  if (player == nullptr) return;
  nowKnockBack = true;
  const float x = transform().position().x < player->transform().position().x ? -1.0f : 1.0f;
  // Clearing the walking speed makes the push equally strong whichever way the monster was moving.
  rb->SetVelocity({0, 0});
  // With power 4, the monster at x 3 and the player at x 5, the impulse is {-4, 2}: away from the
  // player and up.
  rb->AddImpulse(engine::Vec2{x, 0.5f} * row->knockbackpower);
  StartRoutine(KnockBackRoutine(this));
}

engine::Routine EnemyMoveController::KnockBackRoutine(EnemyMoveController* self) {
  co_await engine::Wait(knockBackTime);
  self->nowKnockBack = false;
  // The monster then stands still until the next steering tick gives it a velocity again.
  if (self->rb != nullptr) self->rb->SetVelocity({0, 0});
}

}  // namespace mageborn
