/*
 * Lets auto-hunt read and steer the mage by forwarding each call to the mage's own mover, caster
 * or status controller. Awake hands the component to AutoManager and OnDestroy releases it, so it
 * serves only while the mage exists. Walking goes through the axes of the on-screen stick, while
 * jumps and facing go straight to the mover.
 */
#include "game/battle/auto/FieldAutoHuntPlayer.h"

#include <cmath>

#include "engine/physics/Rigidbody2D.h"
#include "game/battle/auto/AutoManager.h"
#include "game/battle/hud/UiMoveStick.h"
#include "game/battle/player/PlayerMoveController.h"
#include "game/battle/player/PlayerStatusController.h"
#include "game/battle/skills/PlayerSkillCaster.h"
#include "game/battle/skills/SkillCoolTimeManager.h"

namespace mageborn {

// The mage must already carry all three components, because their references are bound here for
// the adapter's whole life.
FieldAutoHuntPlayer& FieldAutoHuntPlayer::Attach(engine::GameObject& player) {
  return player.AddComponent<FieldAutoHuntPlayer>(*player.GetComponent<PlayerMoveController>(),
                                                  *player.GetComponent<PlayerSkillCaster>(),
                                                  *player.GetComponent<PlayerStatusController>());
}

void FieldAutoHuntPlayer::Awake() { AutoManager::Instance().Drive(*this, this); }

void FieldAutoHuntPlayer::OnDestroy() { AutoManager::Instance().Release(*this); }

engine::Vec2 FieldAutoHuntPlayer::Position() const { return mover_.transform().position(); }

const engine::Time& FieldAutoHuntPlayer::Clock() const { return mover_.time(); }

bool FieldAutoHuntPlayer::Grounded() const {
  // The jump comes back on any contact below, also with a ledge the body has just risen through,
  // so in mid air the jump alone does not mean standing: only a body at rest on something does.
  return mover_.canJump && (mover_.rb == nullptr || std::abs(mover_.rb->velocity().y) < 1e-3f);
}

// Without a body the mage never counts as rising, while Grounded then goes by the jump alone.
bool FieldAutoHuntPlayer::Rising() const { return mover_.rb != nullptr && mover_.rb->velocity().y > 0.f; }

// A mover without a stick drops the order, here and in SetVertical.
void FieldAutoHuntPlayer::SetHorizontal(int axis) {
  if (mover_.uiMoveStick != nullptr) mover_.uiMoveStick->SetHorizontalAxsis(axis);
}

void FieldAutoHuntPlayer::SetVertical(int axis) {
  if (mover_.uiMoveStick != nullptr) mover_.uiMoveStick->SetVerticalAxsis(axis);
}

void FieldAutoHuntPlayer::Jump() { mover_.JumpPlayer(); }

void FieldAutoHuntPlayer::FaceRight(bool right) {
  mover_.SetMoveDirection(right ? MoveDirection::Right : MoveDirection::Left);
}

// Asks about the cooldown alone, by skill id; whether a cast went through is for CastSkill to
// tell.
bool FieldAutoHuntPlayer::SkillReady(int skillId) const { return !SkillCoolTimeManager::HasSkillCooltime(skillId); }

bool FieldAutoHuntPlayer::CastSkill(int skillId) { return caster_.UseSkill(skillId); }

engine::Signal<>& FieldAutoHuntPlayer::WhenDead() { return status_.whenPlayerDead; }

}  // namespace mageborn
