#pragma once

#include "engine/core/Math.h"
#include "engine/reactive/Observable.h"
#include "game/framework/SingletonComponent.h"

namespace mageborn {

namespace engine {
class Rigidbody2D;
class Collider2D;
}  // namespace engine
class UiMoveStick;

enum class MoveDirection { Left = 0, Right = 1, Max = 2 };

// Runs, jumps, double-jumps and drops the player through platforms, from the move pad or from
// auto-hunt, which writes the same axes and calls the same jump. It only reads auto-hunt's mode:
// the jump button is refused while auto-hunt runs.
class PlayerMoveController : public SingletonComponent<PlayerMoveController> {
 public:
  static constexpr const char* jumpSoundName = "Jump";
  static constexpr float dropRayLength = 10.f;
  static constexpr float doubleJumpLift = 7.f;

  // The mage's own parts it moves and reads.
  struct Parts {
    engine::Rigidbody2D& rb;
    engine::Collider2D& collider2D;
    engine::Transform& characterView;  // flipped to face the way it moves
    engine::Transform& jumpRayPos;     // the drop ray starts here
  };

  PlayerMoveController(const Parts& parts, const engine::Observable<bool>& autoMode)
      : SingletonComponent(false),
        rb(&parts.rb),
        collider2D(&parts.collider2D),
        characterView(&parts.characterView),
        jumpRayPos(&parts.jumpRayPos),
        autoMode_(autoMode) {}

  engine::Rigidbody2D* const rb;
  engine::Collider2D* const collider2D;
  engine::Transform* const characterView;
  engine::Transform* const jumpRayPos;
  UiMoveStick* uiMoveStick = nullptr;

  bool canJump = true;
  bool isDoubleJump = false;
  bool isUpJump = false;
  int jumpCount = 0;
  MoveDirection moveDirection = MoveDirection::Right;

  void MovePlayer();
  void OnClickJumpButton();
  void JumpPlayer();
  int GetHorizontalAxis();
  void SetMoveDirection(MoveDirection direction);
  void AddForce(engine::Vec2 direction, float power);
  MoveDirection GetMoveDirection() const { return moveDirection; }
  // The facing as a unit vector.
  engine::Vec2 Facing() const {
    return moveDirection == MoveDirection::Left ? engine::Vec2{-1, 0} : engine::Vec2{1, 0};
  }

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 protected:
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void FlipCharacter();
  bool MoveRestricted() const;
  // Platforms are one-way: the body passes up through them and lands on them from above.
  void PassUpThroughPlatforms();
  bool OverlapsPlatform() const;
  bool HoldWallsAndFloor();
  static bool IsOneWay(const engine::Collider2D& c);
  const engine::Observable<bool>& autoMode_;
  bool dropping_ = false;
  bool passingUp_ = false;
};

}  // namespace mageborn
