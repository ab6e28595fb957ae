#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/battle/world/EnemyMoveBase.h"

namespace mageborn {

enum class MoveState : int { Normal = 0, FollowPlayer = 1 };
enum class MoveDirection : int { Left = 0, Right = 1 };

// A walking monster: patrols its platform between turning walls, follows the player for a
// while after being hit, and is pushed back by hits when its row says so.
class EnemyMoveController : public EnemyMoveBase {
 public:
  engine::Observable<MoveState> moveState{MoveState::Normal};
  engine::Observable<MoveDirection> moveDirectionType{MoveDirection::Left};
  engine::Vec2 moveDirection;
  bool nowKnockBack = false;
  static constexpr float knockBackTime = 0.2f;
  static constexpr float returnStateDelay = 8.0f;
  static constexpr float followMoveSpeedAddValue = 1.5f;
  // `characterView` is flipped to face the way the monster walks.
  EnemyMoveController(engine::Rigidbody2D& rb, engine::Transform& characterView)
      : EnemyMoveBase(rb), characterView(&characterView) {}

  engine::Transform* const characterView;

  void SetMoveState(MoveState state);
  void SetKnockBack() override;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void UpdateMoveDirection();
  void ApplyVelocity();
  void WallTouched(const engine::GameObject& other);
  engine::GameObject* Player();
  static engine::Routine SteeringRoutine(EnemyMoveController* self);
  static engine::Routine ReturnStateRoutine(EnemyMoveController* self);
  static engine::Routine KnockBackRoutine(EnemyMoveController* self);
  engine::RoutineHandle steering_;
  engine::RoutineHandle returnState_;
  engine::Ref<engine::GameObject> player_;
};

}  // namespace mageborn
