#pragma once

#include "engine/core/Component.h"
#include "game/battle/auto/AutoHuntPlayer.h"

namespace mageborn {

class PlayerMoveController;
class PlayerSkillCaster;
class PlayerStatusController;

// Hands the field's mage to auto-hunt while the mage exists: the pad it writes is the one the
// mover reads, the casts go through the mage's caster.
class FieldAutoHuntPlayer : public engine::Component, public AutoHuntPlayer {
 public:
  FieldAutoHuntPlayer(PlayerMoveController& mover, PlayerSkillCaster& caster, PlayerStatusController& status)
      : mover_(mover), caster_(caster), status_(status) {}
  // On a mage built by PlayerTemplate::BuildPlayer.
  static FieldAutoHuntPlayer& Attach(engine::GameObject& player);

  engine::Vec2 Position() const override;
  const engine::Time& Clock() const override;
  bool Grounded() const override;
  bool Rising() const override;
  void SetHorizontal(int axis) override;
  void SetVertical(int axis) override;
  void Jump() override;
  void FaceRight(bool right) override;
  bool SkillReady(int skillId) const override;
  bool CastSkill(int skillId) override;
  engine::Signal<>& WhenDead() override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  PlayerMoveController& mover_;
  PlayerSkillCaster& caster_;
  PlayerStatusController& status_;
};

}  // namespace mageborn
