#include <gtest/gtest.h>

#include "engine/core/DiskReads.h"
#include "game/battle/auto/AutoManager.h"
#include "game/battle/player/PlayerStatusController.h"
#include "tests/game/modes/ModeFixture.h"

namespace mageborn {
namespace {

class ModePreloadTest : public testing::ModeFixture {};

// A play mode's map loads what its fight draws as a hunting map does: once it has opened,
// auto-hunt against the mode's monsters (goblins, a tower floor, the raid boss) reads nothing.
TEST_F(ModePreloadTest, AutoHuntInAModeReadsNothingOnceItsMapHasLoaded) {
  for (ContentsType mode : {ContentsType::BonusDefense, ContentsType::InfiniteTower, ContentsType::SingleRaid}) {
    SCOPED_TRACE(static_cast<int>(mode));
    Open(mode);
    engine::DiskReads::Watch reads;
    AutoManager::Instance().SetAuto(true);
    PlayerStatusController& player = PlayerStatusController::Instance();
    for (int frame = 0; frame < 25 * 60 && !player.IsPlayerDead(); ++frame) Step();
    AutoManager::Instance().SetAuto(false);
    EXPECT_TRUE(reads.reads().empty()) << reads.ToString();
  }
}

}  // namespace
}  // namespace mageborn
