/*
 * Runs a whole field without input: it builds the map and the mage, turns auto-hunt on and checks
 * after a minute that gold and kills went up and the mage lives.
 */
#include "engine/core/Engine.h"
#include "game/battle/FieldScene.h"
#include "game/battle/auto/AutoManager.h"
#include "game/battle/player/PlayerStatusController.h"
#include "game/battle/skills/SkillCoolTimeManager.h"
#include "game/framework/RoutineExecuter.h"
#include "game/modes/GameManager.h"
#include "tests/game/battle/PlayerSideFixture.h"

namespace mageborn {
namespace {

// The real first map with the real mage, left to auto-hunt for a minute of game time.
class FieldRunTest : public testing::PlayerSideFixture {
 protected:
  FieldRunTest() {
    SkillCoolTimeManager::Reset();
    // Both asset roots and the map choice have to be in place before FieldScene::Build uses them;
    // contentsType is set before SetMapData for the same reason.
    engine().resources().AddRoot(MAGEBORN_SOURCE_DIR "/assets");
    engine().resources().AddRoot(MAGEBORN_BINARY_DIR "/assets");
    scene().CreateGameObject("RoutineExecuter").AddComponent<RoutineExecuter>();
    GameManager& gm = scene().CreateGameObject("GameManager").AddComponent<GameManager>();
    gm.contentsType = ContentsType::NormalField;
    gm.SetMapData();
    FieldScene::Build(scene());
    Step(10);
  }
  // AutoManager is shared between tests, so auto-hunt must not stay on for the next one.
  ~FieldRunTest() override { AutoManager::Instance().SetAuto(false); }
};

TEST_F(FieldRunTest, AutoHuntKillsOnTheFirstMap) {
  const float gold = db().goodsTable.Value(GoodsTable::Gold);
  AutoManager::Instance().SetAuto(true);
  // 60 frames a second for 60 seconds: 3600 steps.
  Step(60 * 60);
  EXPECT_GT(db().goodsTable.Value(GoodsTable::Gold), gold);  // hits pay gold
  EXPECT_GT(db().userInfoTable.Value(UserInfoTable::dailyEnemyKillCount), 0.f);
  EXPECT_FALSE(PlayerStatusController::InstanceOrNull()->IsPlayerDead());
}

}  // namespace
}  // namespace mageborn
