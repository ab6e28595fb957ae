#pragma once

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiAnimator.h"
#include "engine/ui/UiStyle.h"
#include "game/battle/hud/RemainEnemyView.h"
#include "game/battle/world/AgentHpController.h"
#include "tests/game/battle/WorldSideFixture.h"

namespace mageborn::testing {

// Three platforms of four monsters each, a batch every 5 seconds.
class WorldSideSpawnTest : public WorldSideFixture {
 protected:
  WorldSideSpawnTest() {
    gm().CurrentStageData.spawnamountperplatform = 4;
    gm().CurrentStageData.spawndelay = 5.0f;
  }
  int Live() const { return static_cast<int>(map->spawnedEnemyList.size()); }
  // Steps to `seconds` after the map started (60 frames a second).
  void StepTo(float seconds) {
    const int target = static_cast<int>(seconds * 60.0f + 0.5f);
    Step(target - frames_);
    frames_ = target;
  }
  void Kill(int count) {
    for (int i = 0; i < count; ++i) map->spawnedEnemyList.front()->agentHpController()->UpdateHp(-1e9f);
  }
  RemainEnemyView& BuildCounter() {
    engine::Canvas& canvas = engine::UiStyle::CreateCanvas(scene(), "Canvas");
    return RemainEnemyView::Build(canvas.transform());
  }
  // The counter's text changed and its pop started again.
  void ExpectShown(RemainEnemyView& view, int count) {
    SCOPED_TRACE(count);
    EXPECT_EQ(view.remainEnemyText->text, std::to_string(count));
    EXPECT_TRUE(view.animator->playing());
    EXPECT_EQ(view.animator->currentName(), "Play");
    view.animator->Finish();
  }
  MapInfo* map = nullptr;
  int frames_ = 0;
};

}  // namespace mageborn::testing
