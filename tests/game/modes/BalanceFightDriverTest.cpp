#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/battle/auto/BalanceFightDriver.h"
#include "game/battle/auto/FieldAutoHuntPlayer.h"
#include "game/battle/player/PlayerMoveController.h"
#include "game/battle/world/AgentHpController.h"
#include "game/battle/world/Enemy.h"
#include "game/modes/InfiniteTowerManager.h"
#include "tests/game/modes/ModeFixture.h"

namespace mageborn {
namespace {

// The balance run's hands in the tower: a monster held on the right ledge is climbed to and hit,
// then one held on the floor is dropped to and hit.
class BalanceFightDriverTest : public testing::ModeFixture {
 protected:
  BalanceFightDriverTest() {
    db().userInfoTable.SetLocal(UserInfoTable::currentFloorIdx, 0);
    Open(ContentsType::InfiniteTower);
    Advance(1.1);  // the floor comes a second in
  }
  // Fights `foe`, held at `at`, until it is hit or `seconds` pass; the height the mage stood at
  // when it hit.
  float Fight(Enemy& foe, engine::Vec2 at, double seconds) {
    AutoHuntPlayer& mage = *PlayerMoveController::Instance().gameObject().GetComponent<FieldAutoHuntPlayer>();
    const float before = foe.agentHpController()->currentHp.Value();
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      foe.transform().SetPosition(at);
      driver_.Step(mage, at);
      Step();
      if (foe.agentHpController()->currentHp.Value() < before) return mage.Position().y;
    }
    ADD_FAILURE() << "no hit on the monster at " << at.x << ", " << at.y;
    return -1;
  }
  BalanceFightDriver driver_;
};

TEST_F(BalanceFightDriverTest, ClimbsToALedgedMonsterAndDropsBackToOneOnTheFloor) {
  auto& tower = Manager<InfiniteTowerManager>();
  ASSERT_GE(tower.spawnedEnemyList.size(), 2u);
  Enemy& foe = *tower.spawnedEnemyList.front();
  for (size_t i = 1; i < tower.spawnedEnemyList.size(); ++i) tower.spawnedEnemyList[i]->gameObject().SetActive(false);
  const float hp = foe.agentHpController()->currentHp.Value();

  // The floor's top is at 1, the right ledge's 3.5 higher, from x 17 to 25.
  EXPECT_GT(Fight(foe, {21.f, 4.52f}, 15), 3.f) << "the mage hit the monster on the ledge from up there";
  const float afterLedge = foe.agentHpController()->currentHp.Value();
  EXPECT_LT(afterLedge, hp);
  // The cast's later hits land first; the monster is held on the floor meanwhile.
  for (int i = 0; i < 60; ++i) {
    foe.transform().SetPosition({10.f, 1.02f});
    Step();
  }
  const float landed = foe.agentHpController()->currentHp.Value();
  EXPECT_LT(Fight(foe, {10.f, 1.02f}, 15), 2.f) << "and the one on the floor from the floor";
  EXPECT_LT(foe.agentHpController()->currentHp.Value(), landed);
}

}  // namespace
}  // namespace mageborn
