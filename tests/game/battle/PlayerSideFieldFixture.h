#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/auto/AutoManager.h"
#include "game/battle/auto/FieldAutoHuntPlayer.h"
#include "game/battle/hud/UiMoveStick.h"
#include "game/battle/player/PlayerMoveController.h"
#include "game/battle/player/PlayerTemplate.h"
#include "game/battle/skills/SkillCoolTimeManager.h"
#include "game/framework/LayerMasks.h"
#include "game/framework/RoutineExecuter.h"
#include "tests/game/battle/PlayerSideFixture.h"

namespace mageborn::testing {

// A small field: the floor ("BottomBlock"), platforms, the move pad, the shared routine host
// and the mage, stepped at 60 frames a second.
class PlayerSideFieldFixture : public PlayerSideFixture {
 protected:
  PlayerSideFieldFixture() {
    SkillCoolTimeManager::Reset();
    AutoManager::Instance().SetAuto(false);
    scene().CreateGameObject("RoutineExecuter").AddComponent<RoutineExecuter>();
    stick = &scene().CreateGameObject("MovePad").AddComponent<UiMoveStick>(AutoManager::Instance().AutoMode);
    AddBlock("BottomBlock", {0, -0.5f}, {60, 1});
  }
  ~PlayerSideFieldFixture() override { AutoManager::Instance().SetAuto(false); }

  engine::GameObject& AddBlock(const std::string& name, engine::Vec2 center, engine::Vec2 size,
                               int layer = LayerMasks::PlatformLayer) {
    engine::GameObject& block = scene().CreateGameObject(name);
    block.SetLayer(layer);
    block.SetTag("Platform");
    block.transform().SetPosition(center);
    block.AddComponent<engine::BoxCollider2D>(size);
    return block;
  }

  // Puts the mage on the floor at x and lets it settle.
  PlayerMoveController& SpawnPlayer(engine::Vec2 at = {0, 0}) {
    engine::GameObject& player = PlayerTemplate::BuildPlayer(scene(), at, AutoManager::Instance().AutoMode);
    FieldAutoHuntPlayer::Attach(player);
    mover = player.GetComponent<PlayerMoveController>();
    Step(30);
    return *mover;
  }

  engine::Vec2 PlayerPos() const { return mover->transform().position(); }
  engine::Vec2 Velocity() const { return mover->rb->velocity(); }
  // Steps until the mage stands again (or the limit passes); returns the frames taken.
  int StepUntilLanded(int limit = 300) {
    for (int i = 1; i <= limit; ++i) {
      Step();
      if (mover->jumpCount == 0 && mover->canJump && std::abs(Velocity().y) < 1e-3f) return i;
    }
    return -1;
  }

  UiMoveStick* stick = nullptr;
  PlayerMoveController* mover = nullptr;
};

}  // namespace mageborn::testing
