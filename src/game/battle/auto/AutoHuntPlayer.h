#pragma once

#include "engine/core/Math.h"
#include "engine/reactive/Signal.h"

namespace mageborn {

namespace engine {
class Time;
}

// The mage as auto-hunt drives it: where it stands, the pad axes, the jump, the facing and the
// slotted skills. AutoManager sees nothing else of the player, so the player's side never needs
// to know auto-hunt beyond the mode it is handed to read.
class AutoHuntPlayer {
 public:
  virtual ~AutoHuntPlayer() = default;

  virtual engine::Vec2 Position() const = 0;
  virtual const engine::Time& Clock() const = 0;
  // On something it can jump from (climbs are only measured from there).
  virtual bool Grounded() const = 0;
  virtual bool Rising() const = 0;

  virtual void SetHorizontal(int axis) = 0;
  virtual void SetVertical(int axis) = 0;
  virtual void Jump() = 0;
  virtual void FaceRight(bool right) = 0;

  virtual bool SkillReady(int skillId) const = 0;
  virtual bool CastSkill(int skillId) = 0;

  virtual engine::Signal<>& WhenDead() = 0;
};

}  // namespace mageborn
