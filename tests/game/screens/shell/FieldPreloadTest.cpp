#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioModule.h"
#include "engine/core/DiskReads.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/battle/auto/AutoManager.h"
#include "game/battle/player/PlayerStatusController.h"
#include "game/data/player/DatabaseManager.h"
#include "game/framework/PopupManager.h"
#include "game/framework/UiConfirmPopup.h"
#include "tests/game/screens/shell/FieldFixture.h"

namespace mageborn {
namespace {

class FieldPreloadTest : public testing::FieldFixture {
 protected:
  FieldPreloadTest() {
    engine::AudioOptions audio;
    audio.forceDummy = true;
    engine().AddModule<engine::AudioModule>(engine().resources(), audio);
  }

  static float Kills() { return DatabaseManager::Instance().userInfoTable.Value(UserInfoTable::dailyEnemyKillCount); }
  static float Level() { return DatabaseManager::Instance().statusTable.Value(StatusTable::Level); }
};

// Once a map has loaded, auto-hunt reads nothing from disk: the first spawns of each kind, the
// first attack of each skill, hits (monsters flash in another skin), damage numbers (critical
// ones in their own size), kills, drops, the log's first line, a level-up and, on maps too hard
// for the player, the fall, the popup over it and its button's press all draw and play what the
// map's load brought in.
TEST_F(FieldPreloadTest, AutoHuntReadsNothingOnceTheMapHasLoaded) {
  for (int map : {0, 18, LastMap()}) {
    SCOPED_TRACE("map " + std::to_string(map));
    Arrive(map, InitPlayerPortalPosit::Left, 2);
    const float levelBefore = Level();
    const float killsBefore = Kills();
    engine::DiskReads::Watch reads;
    AutoManager::Instance().SetAuto(true);
    PlayerStatusController& player = PlayerStatusController::Instance();
    for (int frame = 0; frame < 90 * 60 && !player.IsPlayerDead(); ++frame) Step();
    Step(2);
    AutoManager::Instance().SetAuto(false);
    if (map == 0) {
      EXPECT_GT(Kills(), killsBefore);
      EXPECT_GT(Level(), levelBefore);
    } else {
      EXPECT_TRUE(player.IsPlayerDead()) << "the player was to fall here and see the popup";
      // The player confirms the fall: the button sounds as it is pressed, before the field reloads.
      UiConfirmPopup* popup = nullptr;
      for (engine::GameObject* open : PopupManager::Instance().OpenPopups()) {
        if (popup == nullptr) popup = open->GetComponentInChildren<UiConfirmPopup>();
      }
      ASSERT_NE(popup, nullptr);
      popup->confirmButton->Press();
    }
    EXPECT_TRUE(reads.reads().empty()) << reads.ToString();
  }
}

// The goods counters shrink a figure too wide for their pill: a player's gold growing from
// nothing past a trillion, through every size the counter takes, reads no font.
TEST_F(FieldPreloadTest, GoodsCountersReadNothingAsTheirFiguresGrow) {
  Arrive(0, InitPlayerPortalPosit::Left, 2);
  engine::DiskReads::Watch reads;
  GoodsTable& goods = DatabaseManager::Instance().goodsTable;
  for (float amount = 7; amount < 1e16f; amount = amount * 10 + 7) {
    for (const char* key : {GoodsTable::Gold, GoodsTable::BlueStone, GoodsTable::MagicStone})
      goods.SetLocal(key, amount);
    Step(2);
  }
  EXPECT_TRUE(reads.reads().empty()) << reads.ToString();
}

}  // namespace
}  // namespace mageborn
