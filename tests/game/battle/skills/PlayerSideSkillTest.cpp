/*
 * Checks the skills' shapes, targets and timing, and the rules for casting them. Most tests place
 * monsters or a wall, take one step, cast by name and then count the hits recorded for each
 * monster. They read or change `row` to control range and target count. The last two tests go
 * through the caster and the cooldown manager instead, where mana and cooldown decide.
 */
#include "tests/game/battle/skills/SkillFixture.h"

namespace mageborn {
namespace {

using testing::SkillTest;

TEST_F(SkillTest, ForwardStrikeHitsTheNearestInFrontAtItsInterval) {
  mover->SetMoveDirection(MoveDirection::Right);
  // The box is centred on the player, so it reaches 2 units behind; this one is out of it.
  engine::GameObject* behind = &AddMonster({-3, 0.9f});
  std::vector<engine::GameObject*> ahead;
  // Deliberately out of order, so picking the first three created would fail; indexes 1, 3 and 2
  // are the nearest.
  for (float x : {5.f, 1.5f, 4.f, 2.5f, 6.5f}) ahead.push_back(&AddMonster({x, 0.9f}));
  Step();
  Cast("Skill0");
  Step(30);
  // Nearest three: x 1.5, 2.5, 4.
  EXPECT_EQ(HitCount(*ahead[1]), 2);
  EXPECT_EQ(HitCount(*ahead[3]), 2);
  EXPECT_EQ(HitCount(*ahead[2]), 2);
  EXPECT_EQ(HitCount(*ahead[0]), 0);
  EXPECT_EQ(HitCount(*ahead[4]), 0);
  EXPECT_EQ(HitCount(*behind), 0);
  const auto& t = hits[ahead[1]];
  // Hits land on whole frames, so the interval may be off by one frame of 1/60 s.
  EXPECT_NEAR(t[1] - t[0], 0.07, 1.0 / 60 + 1e-6);

  Step(60);
  Cast("Skill12");
  Step(30);
  const auto& fast = hits[ahead[1]];
  // The list keeps the first cast's two hits, so entries 2 and 3 belong to Skill12.
  ASSERT_EQ(fast.size(), 4u);
  EXPECT_LE(fast[3] - fast[2], 0.02 + 1.0 / 60 + 1e-6);
}

TEST_F(SkillTest, DashStopsHalfAUnitBeforeAWall) {
  mover->SetMoveDirection(MoveDirection::Right);
  engine::GameObject& wall = AddBlock("Wall", {3.25f, 2}, {0.5f, 4}, LayerMasks::EnemyWallLayer);
  wall.SetTag("Wall");
  Step();
  Cast("Skill1");
  // The wall is 0.5 wide and centred on 3.25, so its near face is at 3 and the dash ends at 2.5.
  EXPECT_NEAR(PlayerPos().x, 3.f - 0.5f, 1e-3f);

  // Without a wall the dash covers the whole range.
  wall.SetActive(false);
  Step();
  // The earlier dash moved the player, so the range is measured from here and not from 0.
  const float from = PlayerPos().x;
  Cast("Skill4");
  EXPECT_NEAR(PlayerPos().x, from + row.targetrange, 1e-3f);
}

TEST_F(SkillTest, PullingDashLeavesBossesInPlace) {
  mover->SetMoveDirection(MoveDirection::Right);
  engine::GameObject& small = AddMonster({2, 0.9f});
  engine::GameObject& boss = AddMonster({3, 0.9f}, "Boss");
  Step();
  Cast("Skill7");
  // The small monster lands 4 units short of the dash's end, while the boss keeps its 3; both
  // still take the hits.
  EXPECT_NEAR(small.transform().position().x, row.targetrange - 4.f, 1e-3f);
  EXPECT_NEAR(boss.transform().position().x, 3.f, 1e-3f);
  Step(30);
  EXPECT_EQ(HitCount(small), 2);
  EXPECT_EQ(HitCount(boss), 2);
}

TEST_F(SkillTest, StrikeAllAroundIgnoresFacingAndDoesNotLock) {
  mover->SetMoveDirection(MoveDirection::Right);
  row.targetrange = 3;
  // More than the monsters placed, so only the range of 3 can leave one out: those at 2 units are
  // hit, the one at 6 is not.
  row.targetcount = 10;
  engine::GameObject& left = AddMonster({-2, 0.9f});
  engine::GameObject& right = AddMonster({2, 0.9f});
  engine::GameObject& far = AddMonster({6, 0.9f});
  Step();
  Cast("Skill2");
  EXPECT_FALSE(caster->isSkillMoveRestriction);
  Step(30);
  EXPECT_EQ(HitCount(left), 2);
  EXPECT_EQ(HitCount(right), 2);
  EXPECT_EQ(HitCount(far), 0);
}

TEST_F(SkillTest, DoubleLeapLaunchesTwiceAndHitsTwiceOver) {
  // At 4 units the monster 0.5 aside is caught and the one 6 aside is not.
  row.targetrange = 4;
  engine::GameObject& above = AddMonster({0.5f, 5});
  engine::GameObject& aside = AddMonster({6, 5});
  Step();
  Cast("Skill11");
  // Both launches zero the velocity first, so the body leaves with the last impulse of 50.
  EXPECT_NEAR(Velocity().y, 50.f / PlayerTemplate::mass, 1e-3f);
  EXPECT_TRUE(caster->isSkillMoveRestriction);
  // Pulled to the player's x, height kept.
  EXPECT_NEAR(above.transform().position().x, 0.f, 1e-3f);
  EXPECT_NEAR(above.transform().position().y, 5.f, 1e-3f);
  Step(30);
  EXPECT_EQ(HitCount(above), 4);  // two sequences of two
  EXPECT_EQ(HitCount(aside), 0);
}

TEST_F(SkillTest, CasterRefusesCoolingAndUnaffordableSkills) {
  const SkillTableData& sheetRow = *TableManager::Instance().SkillData().Find(0);
  PlayerStatusController& status = *PlayerStatusController::InstanceOrNull();
  const float mp = status.mp.Value();
  ASSERT_TRUE(caster->UseSkill(0));
  // The cost comes from the sheet row, as UseSkill takes a skill id and not the fixture's `row`.
  EXPECT_NEAR(status.mp.Value(), mp - sheetRow.usecost, 1e-3f);
  EXPECT_TRUE(SkillCoolTimeManager::HasSkillCooltime(0));
  EXPECT_FALSE(caster->UseSkill(0));  // cooling: refused, nothing spent
  EXPECT_NEAR(status.mp.Value(), mp - sheetRow.usecost, 1e-3f);

  // Out of mana: refused, and the cooldown does not start.
  status.UpdateMp(-1e6f);
  // Ten seconds let the first cooldown run out; otherwise the next refusal could be due to cooling
  // and not to mana.
  Step(600);
  ASSERT_FALSE(SkillCoolTimeManager::HasSkillCooltime(0));
  EXPECT_FALSE(caster->UseSkill(0));
  EXPECT_FALSE(SkillCoolTimeManager::HasSkillCooltime(0));
}

TEST_F(SkillTest, CooldownNeverUnderATenthOfASecond) {
  SkillCoolTimeManager::SetActiveSkillCool(5, 0.f);
  // A cooldown of 0 is raised to 0.1 s. Five steps are about 0.083 s, still cooling; three more
  // make 0.133 s, and the remainder ends at exactly 0, not below.
  EXPECT_FLOAT_EQ(SkillCoolTimeManager::RemainCool(5).Value(), 0.1f);
  Step(5);
  EXPECT_TRUE(SkillCoolTimeManager::HasSkillCooltime(5));
  Step(3);
  EXPECT_FALSE(SkillCoolTimeManager::HasSkillCooltime(5));
  EXPECT_FLOAT_EQ(SkillCoolTimeManager::RemainCool(5).Value(), 0.f);
}

}  // namespace
}  // namespace mageborn
