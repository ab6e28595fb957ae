#include <algorithm>
#include <utility>

#include "game/battle/player/PlayerBalance.h"
#include "game/battle/player/PlayerStatusController.h"
#include "game/battle/skills/PlayerSkillCaster.h"
#include "game/battle/world/AgentHpController.h"
#include "game/battle/world/Enemy.h"
#include "game/battle/world/MapInfo.h"
#include "game/modes/GameManager.h"
#include "tests/game/battle/PlayerSideFieldFixture.h"

namespace mageborn {
namespace {

// A field map with no spawn platforms, so the monsters are exactly the ones a test places.
class AutoTest : public testing::PlayerSideFieldFixture {
 protected:
  AutoTest() {
    scene().CreateGameObject("GameManager").AddComponent<GameManager>();
    map = &scene().CreateGameObject("Map").AddComponent<MapInfo>();
    SpawnPlayer();
  }

  Enemy& AddMonster(engine::Vec2 at) {
    engine::GameObject& m = scene().CreateGameObject("Monster");
    m.SetLayer(LayerMasks::EnemyLayer);
    m.transform().SetPosition(at);
    auto& body = m.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    m.AddComponent<engine::BoxCollider2D>(engine::Vec2{0.8f, 0.8f}).SetIsTrigger(true);
    m.AddComponent<AgentHpController>().Initialize(nullptr, 1e9f);
    Enemy& enemy = m.AddComponent<Enemy>();
    map->spawnedEnemyList.push_back(&enemy);
    return enemy;
  }

  engine::GameObject* Target() { return AutoManager::Instance().currentTarget.get(); }

  MapInfo* map = nullptr;
};

TEST_F(AutoTest, TargetsTheNearestAndReplacesOnlyWhenLostOrFar) {
  Enemy& far = AddMonster({4, 0.9f});
  Enemy& near = AddMonster({-1.5f, 0.9f});
  AutoManager& autoHunt = AutoManager::Instance();
  autoHunt.FindTarget();
  EXPECT_EQ(Target(), &near.gameObject());

  // Kept while active and within 3 units, even when another comes closer.
  Enemy& closer = AddMonster({0.5f, 0.9f});
  autoHunt.FindTarget();
  EXPECT_EQ(Target(), &near.gameObject());

  // Gone: a new search takes the nearest at that moment.
  near.gameObject().SetActive(false);
  map->spawnedEnemyList.erase(std::find(map->spawnedEnemyList.begin(), map->spawnedEnemyList.end(), &near));
  autoHunt.FindTarget();
  EXPECT_EQ(Target(), &closer.gameObject());

  // Moved out of reach: replaced by whichever is nearest now.
  closer.transform().SetPosition({9, 0.9f});
  autoHunt.FindTarget();
  EXPECT_EQ(Target(), &far.gameObject());
}

TEST_F(AutoTest, WalksToATargetInRangeAndCastsTheSlottedSkills) {
  Enemy& target = AddMonster({4, 0.9f});
  AutoManager::Instance().SetAuto(true);
  Step(60);
  EXPECT_LT(engine::Vec2::Distance(PlayerPos(), target.transform().position()), AutoManager::moveDistMax + 0.2f);
  // The new account's only slotted skill (id 0) was cast and is cooling down.
  EXPECT_TRUE(SkillCoolTimeManager::HasSkillCooltime(0));
  EXPECT_EQ(mover->moveDirection, MoveDirection::Right);
}

TEST_F(AutoTest, AFarTargetOnTheSameFloorIsApproachedByADoubleJump) {
  AddMonster({-6, 0.9f});
  AutoManager::Instance().SetAuto(true);
  Step(3);
  EXPECT_EQ(mover->jumpCount, 1);
  Step(20);  // 0.3 s later: the second, sideways jump
  EXPECT_TRUE(mover->isDoubleJump);
  EXPECT_FALSE(mover->isUpJump);
  EXPECT_LT(Velocity().x, -PlayerBalance::moveSpeed);
}

TEST_F(AutoTest, ClimbsToATargetStraightAboveAndDropsToOneBelow) {
  AddBlock("Ledge", {0, 4.0f}, {6, 0.5f});
  Enemy& above = AddMonster({0.02f, 4.7f});
  AutoManager::Instance().SetAuto(true);
  Step(150);
  EXPECT_NEAR(PlayerPos().y, 4.25f, 0.1f);  // jumped, double-jumped straight up, landed on it
  EXPECT_TRUE(SkillCoolTimeManager::HasSkillCooltime(0));

  // Now the only monster is on the floor straight below: down through the ledge.
  above.gameObject().SetActive(false);
  map->spawnedEnemyList.clear();
  AddMonster({PlayerPos().x + 0.02f, 0.7f});
  AutoManager::Instance().currentTarget.Reset();
  Step(90);
  EXPECT_NEAR(PlayerPos().y, 0.f, 0.1f);
  EXPECT_EQ(stick->Vertical, -1);  // kept until a later step changes it
}

// The nearest monsters stood on a ledge two floors straight up with nothing in between: the
// straight-up double jump falls short, and the mage jumped at them in turn for good while another
// one waited on the floor.
TEST_F(AutoTest, TargetsNoClimbReachesAreSetAsideForTheNextOne) {
  AddBlock("HighLedge", {0, 9.25f}, {3, 0.5f});  // top at 9.5
  Enemy& high = AddMonster({0.02f, 9.95f});
  AddMonster({0.06f, 9.95f});
  Enemy& onFloor = AddMonster({-11, 0.9f});
  AutoManager::Instance().SetAuto(true);
  Step(3);
  ASSERT_EQ(Target(), &high.gameObject());
  Step(900);
  EXPECT_LT(PlayerPos().y, 1.f) << "never up there";
  EXPECT_LT(engine::Vec2::Distance(PlayerPos(), onFloor.transform().position()), AutoManager::moveDistMax + 0.5f);
  EXPECT_TRUE(SkillCoolTimeManager::HasSkillCooltime(0));
}

// Monsters come and go on such a ledge (a week run's mage stood under one spawn platform's
// end for good), so it is the climb ending where it began that sets a target aside, whichever
// monster it was for.
TEST_F(AutoTest, AClimbEndingWhereItBeganSetsTheNextTargetThereAsideToo) {
  AddBlock("HighLedge", {0, 9.25f}, {3, 0.5f});
  Enemy* high = &AddMonster({0.02f, 9.95f});
  Enemy& onFloor = AddMonster({-11, 0.9f});
  AutoManager::Instance().SetAuto(true);
  bool wasUp = false;
  for (int i = 0; i < 900; ++i) {
    Step();
    const bool up = PlayerPos().y > 0.5f;
    if (wasUp && !up) {  // back on the floor: another monster has taken the place up there
      high->gameObject().SetActive(false);
      std::erase(map->spawnedEnemyList, high);
      high = &AddMonster({0.02f, 9.95f});
    }
    wasUp = up;
  }
  EXPECT_LT(engine::Vec2::Distance(PlayerPos(), onFloor.transform().position()), AutoManager::moveDistMax + 0.5f);
  EXPECT_TRUE(SkillCoolTimeManager::HasSkillCooltime(0));
}

// A spawn platform on such a ledge holds more monsters than the set-aside time lets the mage try
// one by one. On the balance run's 0.1 s frames the step toward a just-set-aside monster carried
// the mage a unit off the spot, which made the next climb from there count as a fresh one: it
// climbed at each monster up there in turn and never hunted anything again.
TEST_F(AutoTest, AFullLedgeOutOfReachIsLeftOnTheRunsLongFrames) {
  AddBlock("HighLedge", {0, 9.25f}, {3, 0.5f});
  for (int i = 0; i < 12; ++i) AddMonster({PlayerPos().x - 0.02f * static_cast<float>(i), 9.95f});
  Enemy& onFloor = AddMonster({-11, 0.9f});
  AutoManager::Instance().SetAuto(true);
  engine().StepFrames(300, 0.1);
  EXPECT_LT(engine::Vec2::Distance(PlayerPos(), onFloor.transform().position()), AutoManager::moveDistMax + 0.5f);
  EXPECT_TRUE(SkillCoolTimeManager::HasSkillCooltime(0));
}

// Two far monsters at about the same distance: with each step toward one the other became the
// nearest, and the balance run's mage walked back and forth on the spot for hours.
TEST_F(AutoTest, AFarKeptTargetGivesWayOnlyToOneClearlyNearer) {
  Enemy& kept = AddMonster({3.5f, 0.9f});
  AutoManager& autoHunt = AutoManager::Instance();
  autoHunt.FindTarget();
  ASSERT_EQ(Target(), &kept.gameObject());
  kept.transform().SetPosition({4.0f, 0.9f});
  Enemy& barelyNearer = AddMonster({-3.5f, 0.9f});
  autoHunt.FindTarget();
  EXPECT_EQ(Target(), &kept.gameObject());
  barelyNearer.transform().SetPosition({-2.5f, 0.9f});
  autoHunt.FindTarget();
  EXPECT_EQ(Target(), &barelyNearer.gameObject());
}

// Coming down from the straight-up double jump the mage was still over 2 units above a monster
// near the end of its ledge: counted as straight below, it walked on toward it for the half second
// of a drop it could not make in the air, off the ledge's end, and climbed again for good.
TEST_F(AutoTest, ComingDownOntoATargetsLedgeTheMageDoesNotWalkOffIt) {
  AddBlock("Ledge", {-1.5f, 2.25f}, {4, 0.5f});  // top at 2.5, ends at x 0.5
  AddMonster({PlayerPos().x + 0.02f, 2.9f});
  AutoManager::Instance().SetAuto(true);
  Step(180);
  EXPECT_NEAR(PlayerPos().y, 2.5f, 0.1f);
  EXPECT_TRUE(SkillCoolTimeManager::HasSkillCooltime(0));
}

// A field monster's position is its feet. Climbing at the end of a ledge to a monster standing
// there, the mage's body met the ledge as its feet cleared the top and got its jump back in mid
// air; at the top of the double jump it was over 2 units above the monster, counted as straight
// below and "on the ground", so it dropped back through the ledge, walked back under it and
// climbed again: a week run's mage did that under a golden pig for two game hours. The fixture
// puts the mage where that contact left it, at the top of the climb with its jump back.
TEST_F(AutoTest, AtTheTopOfAClimbWithItsJumpBackTheMageLandsByTheMonster) {
  AddBlock("Ledge", {6, 3.25f}, {12, 0.5f});  // top at 3.5, the run's floor-to-ledge height
  AddMonster({0.11f, 3.5f});
  AutoManager::Instance().SetAuto(true);
  for (double frame : {1.0 / 60.0, 0.1}) {
    SCOPED_TRACE(frame);
    SkillCoolTimeManager::Reset();
    mover->transform().SetPosition({0, 5.7f});
    mover->rb->SetVelocity({0, 0});
    mover->canJump = true;
    mover->jumpCount = 0;
    float lowest = PlayerPos().y;
    for (int i = 0; i < static_cast<int>(2.0 / frame); ++i) {
      engine().StepFrames(1, frame);
      lowest = std::min(lowest, PlayerPos().y);
    }
    EXPECT_GT(lowest, 3.4f) << "dropped through the ledge";
    EXPECT_NEAR(PlayerPos().y, 3.5f, 0.1f);
    EXPECT_TRUE(SkillCoolTimeManager::HasSkillCooltime(0));
  }
}

// The mage is walking right when its target goes and two monsters stand at about the same
// distance either side. A decision acts one frame late (the step under way still carries the last
// one), so with the nearest taken afresh every frame each step made the other one the nearest:
// the balance run's mage swung half a unit on the spot for hours. Where along its step the mage
// is when they appear decides whether it swings, so every tenth of a step is tried.
class AutoSwingTest : public AutoTest, public ::testing::WithParamInterface<int> {};

TEST_P(AutoSwingTest, TwoMonstersAtAboutTheSameDistanceEitherSideDoNotMakeTheMageSwing) {
  Enemy& first = AddMonster({PlayerPos().x + 4.5f, 0.9f});
  AutoManager::Instance().SetAuto(true);
  engine().StepFrames(4, 0.1);
  ASSERT_FLOAT_EQ(Velocity().x, PlayerBalance::moveSpeed);  // on its way
  first.gameObject().SetActive(false);
  map->spawnedEnemyList.clear();
  const float at = PlayerPos().x + 0.05f * static_cast<float>(GetParam());
  Enemy& left = AddMonster({at - 3.3f, 0.9f});
  Enemy& right = AddMonster({at + 3.6f, 0.9f});
  engine().StepFrames(30, 0.1);
  // It went to one of them and cast.
  EXPECT_TRUE(SkillCoolTimeManager::HasSkillCooltime(0));
  const float reach = std::min(engine::Vec2::Distance(PlayerPos(), left.transform().position()),
                               engine::Vec2::Distance(PlayerPos(), right.transform().position()));
  EXPECT_LT(reach, AutoManager::moveDistMax + 0.5f);
}

INSTANTIATE_TEST_SUITE_P(AlongOneStep, AutoSwingTest, ::testing::Range(0, 10));

// On frames of 0.1 s (physics still at 1/60 s) a walk step is 0.5 units: the mage stepped over the
// x of a monster on the floor under its stair every frame, never counted it as straight below and
// paced above it for good.
TEST_F(AutoTest, AtTenFramesASecondTheMageDropsToAMonsterUnderItsStair) {
  AddBlock("Stair", {0, 3.0f}, {8, 0.5f});
  mover->transform().SetPosition({0, 3.3f});
  Step(30);
  ASSERT_NEAR(PlayerPos().y, 3.25f, 0.05f);
  // 1.35 units along: the steps land 0.35 and 0.15 either side of it, never within 0.1.
  AddMonster({PlayerPos().x + 1.35f, 0.4f});
  AutoManager::Instance().SetAuto(true);
  engine().StepFrames(40, 0.1);
  EXPECT_NEAR(PlayerPos().y, 0.f, 0.1f);  // dropped through the stair
  EXPECT_TRUE(SkillCoolTimeManager::HasSkillCooltime(0));
}

TEST_F(AutoTest, SwitchingOffStopsThePadAndSceneChangesSwitchItOff) {
  AddMonster({4, 0.9f});
  AutoManager& autoHunt = AutoManager::Instance();
  autoHunt.Subscribe();
  autoHunt.SetAuto(true);
  Step(3);
  EXPECT_EQ(stick->Horizontal, 1);
  GameManager::Instance().whenSceneChanged.Emit();
  EXPECT_FALSE(autoHunt.IsAutoMode());
  EXPECT_EQ(stick->Horizontal, 0);
  const engine::Vec2 at = PlayerPos();
  Step(30);
  EXPECT_NEAR(PlayerPos().x, at.x, 0.2f);
}

// The mage's death ends auto-hunt in the normal field only; the play modes keep it running.
TEST_F(AutoTest, DeathSwitchesItOffOnlyInTheNormalField) {
  for (const auto& [mode, stillOn] : {std::pair{ContentsType::NormalField, false}, {ContentsType::SingleRaid, true}}) {
    SCOPED_TRACE(static_cast<int>(mode));
    GameManager::Instance().contentsType = mode;
    auto* status = mover->GetComponent<PlayerStatusController>();
    status->SetHpMpFull();
    status->canHit = true;
    AddMonster({4, 0.9f});
    AutoManager& autoHunt = AutoManager::Instance();
    autoHunt.SetAuto(true);
    Step(3);
    status->UpdateHp(-1e9f);
    EXPECT_EQ(autoHunt.IsAutoMode(), stillOn);
    if (!stillOn) {
      EXPECT_EQ(stick->Horizontal, 0);
    }
    autoHunt.SetAuto(false);
  }
}

}  // namespace
}  // namespace mageborn
