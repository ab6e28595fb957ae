#include "game/battle/world/Portal.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle/hud/UiMoveStick.h"
#include "game/battle/hud/UiReactionButton.h"
#include "game/framework/CommonString.h"
#include "game/framework/LayerMasks.h"
#include "game/modes/GameManager.h"

namespace mageborn {

void Portal::Start() {
  GameManager& gm = GameManager::Instance();
  if ((isNextPortal && gm.IsLastScene()) || (!isNextPortal && gm.IsFirstScene())) gameObject().SetActive(false);

  // Runs for a hidden portal too: the arrival side does not depend on where the chain ends.
  engine::GameObject* player = scene().FindWithTag(Tags::Player);
  if (player == nullptr) return;
  const engine::Vec2 here = transform().position();
  if (isNextPortal && gm.initPlayerPortalPosit == InitPlayerPortalPosit::Right) {
    player->transform().SetPosition(OnFloorBelow({here.x - 2.0f, here.y}));
  } else if (!isNextPortal && gm.initPlayerPortalPosit == InitPlayerPortalPosit::Left) {
    player->transform().SetPosition(OnFloorBelow({here.x + 2.0f, here.y}));
  }
}

// Standing, not dropping in from the portal's middle: the camera frames the mage from the
// first frame and has nothing to follow down.
engine::Vec2 Portal::OnFloorBelow(engine::Vec2 spot) const {
  const engine::RaycastHit2D hit = scene().System<engine::PhysicsWorld>().Raycast(
      spot, {0, -1}, kFloorSearch, static_cast<uint32_t>(LayerMasks::PlatformLayerMask_Ray),
      engine::QueryTriggers::Ignore);
  return hit ? engine::Vec2{spot.x, hit.point.y} : spot;
}

void Portal::OnTriggerStay2D(engine::Collider2D&) {
  // Null: a field built without the HUD (tests, tools) has no pad.
  const UiMoveStick* stick = UiMoveStick::InstanceOrNull();
  const bool autoOn = stick != nullptr && stick->IsAutoHunting();
  // Null: a field built without the HUD (tests) has no button.
  UiReactionButton* button = UiReactionButton::InstanceOrNull();
  if (stick != nullptr && stick->Vertical > 0 && !autoOn) {
    Move();
  } else if (autoOn) {
    if (button != nullptr) button->Show(false);
  } else if (button != nullptr) {
    button->Initialize(isNextPortal ? NextMapLabel : PrevMapLabel, [this, alive = lifetime()] {
      if (!alive.expired()) Move();
    });
    button->Show(true);
  }
}

void Portal::Move() {
  if (moving_) return;
  moving_ = true;
  if (isNextPortal) {
    GameManager::Instance().LoadNextScene();
  } else {
    GameManager::Instance().LoadBackScene();
  }
}

void Portal::OnTriggerExit2D(engine::Collider2D&) {
  // Null: a field built without the HUD (tests) has no button.
  if (UiReactionButton* button = UiReactionButton::InstanceOrNull()) button->Show(false);
}

}  // namespace mageborn
