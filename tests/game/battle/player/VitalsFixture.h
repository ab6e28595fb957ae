/*
 * Shared setup for the HP, MP and potion tests: it adds a game manager and the potion buttons to
 * the field, spawns the mage, and keeps pointers to all three parts.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"
#include "engine/ui/UiStyle.h"
#include "game/battle/hud/UiPlayerHpBar.h"
#include "game/battle/hud/UiPlayerMpBar.h"
#include "game/battle/hud/UiPotionUseToggle.h"
#include "game/battle/hud/UiQuickButtons.h"
#include "game/battle/player/PlayerStats.h"
#include "game/battle/player/PlayerStatusController.h"
#include "game/battle/player/PlayerTemplate.h"
#include "game/modes/GameManager.h"
#include "tests/game/battle/PlayerSideFieldFixture.h"

namespace mageborn::testing {

// A mage on a small field with a game manager and the potion buttons.
class VitalsTest : public testing::PlayerSideFieldFixture {
 protected:
  VitalsTest() {
    gm = &scene().CreateGameObject("GameManager").AddComponent<GameManager>();
    potions = &scene().CreateGameObject("Potions").AddComponent<UiQuickButtons>();
    SpawnPlayer();
    // Looked up only after SpawnPlayer, since the controller comes with the player.
    status = PlayerStatusController::InstanceOrNull();
  }
  // A changed count can trigger the automatic potion check at once, so the stock may already be
  // lower on return: with 1 HP left, setting 2 leaves 1.
  void SetPotions(int kind, float count) { db().goodsTable.SetLocal(GoodsTable::GetPosionKey(kind), count); }
  float Potions(int kind) { return db().goodsTable.Value(GoodsTable::GetPosionKey(kind)); }

  GameManager* gm = nullptr;
  UiQuickButtons* potions = nullptr;
  PlayerStatusController* status = nullptr;
};

}  // namespace mageborn::testing
