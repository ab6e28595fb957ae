#include "engine/render/WorldText.h"
#include "game/battle/player/PlayerBalance.h"
#include "game/battle/player/PlayerNickNameBoard.h"
#include "game/battle/skills/PlayerSkillCaster.h"
#include "game/data/player/TutorialProgress.h"
#include "game/startup/PlayerData.h"
#include "tests/game/battle/PlayerSideFieldFixture.h"

namespace mageborn {
namespace {

using MoveTest = testing::PlayerSideFieldFixture;

TEST_F(MoveTest, WalksAtMoveSpeedAndFaces) {
  SpawnPlayer();
  stick->Left();
  Step(30);
  EXPECT_NEAR(Velocity().x, -PlayerBalance::moveSpeed, 1e-3f);
  EXPECT_EQ(mover->moveDirection, MoveDirection::Left);
  EXPECT_GT(mover->characterView->localScale().x, 0.f);  // the art faces left unflipped
  stick->Right();
  Step();
  EXPECT_EQ(mover->moveDirection, MoveDirection::Right);
  EXPECT_LT(mover->characterView->localScale().x, 0.f);
  stick->EndTouch();
  Step();
  EXPECT_NEAR(Velocity().x, 0.f, 1e-3f);
}

// The nickname as the player typed it (never read as markup), over the head whichever way the
// mage faces.
TEST_F(MoveTest, TheNameTagShowsTheNickname) {
  scene().CreateGameObject("PlayerData").AddComponent<PlayerData>().NickName = "<b>도비";
  SpawnPlayer();
  auto* tag = mover->transform().Find("PlayerNickNameBoard");
  ASSERT_NE(tag, nullptr);
  const auto* text = tag->gameObject().GetComponent<engine::WorldText>();
  EXPECT_EQ(text->text, "<b>도비");
  EXPECT_FALSE(text->style.richText);
  stick->Right();
  Step(2);
  EXPECT_GT(tag->lossyScale().x, 0.f);
  EXPECT_GT(tag->position().y, PlayerPos().y + PlayerTemplate::bodySize.y);
}

TEST_F(MoveTest, StraightUpDoubleJumpKeepsHorizontalControl) {
  SpawnPlayer();
  mover->JumpPlayer();
  EXPECT_EQ(mover->jumpCount, 1);
  EXPECT_FALSE(TutorialProgress::IsCleared(static_cast<int>(TutorialStep::_2_Jump)));
  Step(10);
  mover->JumpPlayer();
  EXPECT_TRUE(mover->isDoubleJump);
  EXPECT_TRUE(mover->isUpJump);
  EXPECT_TRUE(TutorialProgress::IsCleared(static_cast<int>(TutorialStep::_2_Jump)));
  // The second impulse is (0, 27), from rest.
  const float m = PlayerTemplate::mass;
  EXPECT_NEAR(Velocity().x, 0.f, 1e-3f);
  EXPECT_NEAR(Velocity().y, (PlayerBalance::doubleJumpPower + 7.f) / m, 1e-3f);
  stick->Right();
  Step(2);
  EXPECT_NEAR(Velocity().x, PlayerBalance::moveSpeed, 1e-3f);  // still steerable
  stick->EndTouch();
  EXPECT_GT(StepUntilLanded(), 0);
  EXPECT_FALSE(mover->isDoubleJump);
}

TEST_F(MoveTest, SidewaysDoubleJumpFliesFreelyUntilLanding) {
  SpawnPlayer();
  mover->JumpPlayer();
  Step(10);
  stick->Left();
  mover->JumpPlayer();
  EXPECT_TRUE(mover->isDoubleJump);
  EXPECT_FALSE(mover->isUpJump);
  const float m = PlayerTemplate::mass;
  EXPECT_NEAR(Velocity().x, -PlayerBalance::doubleJumpPower / m, 1e-3f);
  EXPECT_NEAR(Velocity().y, 7.f / m, 1e-3f);
  // Pressing the other way changes nothing until the landing.
  stick->Right();
  Step(5);
  EXPECT_LT(Velocity().x, -PlayerBalance::moveSpeed);
  EXPECT_GT(StepUntilLanded(), 0);
  Step(2);
  EXPECT_NEAR(Velocity().x, PlayerBalance::moveSpeed, 1e-3f);
}

TEST_F(MoveTest, DropsThroughOnePlatformOntoTheNextButNotThroughTheFloor) {
  AddBlock("High", {0, 6.0f}, {8, 0.5f});
  AddBlock("Middle", {0, 3.0f}, {8, 0.5f});
  SpawnPlayer({0, 6.3f});
  Step(30);
  ASSERT_NEAR(PlayerPos().y, 6.25f, 0.05f);

  stick->Down();
  EXPECT_FALSE(TutorialProgress::IsCleared(static_cast<int>(TutorialStep::_3_Down)));
  mover->JumpPlayer();
  EXPECT_TRUE(mover->collider2D->isTrigger());
  EXPECT_TRUE(TutorialProgress::IsCleared(static_cast<int>(TutorialStep::_3_Down)));
  EXPECT_EQ(mover->jumpCount, 0);
  Step(120);
  EXPECT_FALSE(mover->collider2D->isTrigger());
  EXPECT_NEAR(PlayerPos().y, 3.25f, 0.05f);  // on the middle platform, not the floor
  EXPECT_TRUE(mover->canJump);

  mover->JumpPlayer();  // again, down through the middle one onto the floor
  Step(120);
  EXPECT_NEAR(PlayerPos().y, 0.f, 0.05f);

  mover->JumpPlayer();  // the floor never lets go
  EXPECT_FALSE(mover->collider2D->isTrigger());
  EXPECT_TRUE(mover->canJump);
  Step(30);
  EXPECT_NEAR(PlayerPos().y, 0.f, 0.05f);
}

TEST_F(MoveTest, PlatformsAreOneWayButWallsAndTheFloorHold) {
  AddBlock("Ledge", {0, 3.0f}, {6, 0.5f});
  AddBlock("Step", {5, 0.25f}, {2, 0.5f});
  AddBlock("RightWall", {9.5f, 5}, {1, 10}).SetTag("Wall");
  SpawnPlayer();
  // Up through the ledge from below, then standing on it.
  mover->JumpPlayer();
  Step(10);
  mover->JumpPlayer();  // straight up: (0, 27) clears the ledge
  EXPECT_GT(StepUntilLanded(), 0);
  EXPECT_NEAR(PlayerPos().y, 3.25f, 0.05f);
  EXPECT_FALSE(mover->collider2D->isTrigger());

  // Down again, then walk along the floor through the low step's side without sinking.
  stick->Down();
  mover->JumpPlayer();
  Step(90);
  stick->Right();
  Step(150);
  EXPECT_NEAR(PlayerPos().y, 0.f, 0.6f);  // on the floor or on the step, never below
  EXPECT_GT(PlayerPos().y, -0.05f);
  EXPECT_LT(PlayerPos().x, 9.0f);  // the wall holds
  EXPECT_GT(PlayerPos().x, 7.5f);
}

TEST_F(MoveTest, DownJumpWithNoPlatformBelowDropsNothing) {
  // A ledge that is not on the platform layer, more than 10 units above the floor: the ray
  // finds no platform, so the jump is spent on nothing and is at once available again.
  AddBlock("Crate", {0, 12.0f}, {4, 0.5f}, 0);
  SpawnPlayer({0, 12.3f});
  Step(30);
  stick->Down();
  mover->JumpPlayer();
  EXPECT_TRUE(mover->canJump);
  EXPECT_FALSE(mover->collider2D->isTrigger());
  Step(30);
  EXPECT_NEAR(PlayerPos().y, 12.25f, 0.05f);
}

TEST_F(MoveTest, SkillLockStopsWalkingAndJumping) {
  SpawnPlayer();
  stick->Right();
  Step(5);
  ASSERT_NEAR(Velocity().x, PlayerBalance::moveSpeed, 1e-3f);
  PlayerSkillCaster& caster = *PlayerSkillCaster::InstanceOrNull();
  caster.SetMoveRestriction(0.5f);
  Step();
  EXPECT_NEAR(Velocity().x, 0.f, 1e-3f);
  mover->JumpPlayer();
  EXPECT_EQ(mover->jumpCount, 0);
  Step(40);
  EXPECT_FALSE(caster.isSkillMoveRestriction);
  EXPECT_NEAR(Velocity().x, PlayerBalance::moveSpeed, 1e-3f);

  // Overlapping locks are not counted: the first to end frees the player.
  caster.SetMoveRestriction(0.2f);
  caster.SetMoveRestriction(1.0f);
  Step(15);
  EXPECT_FALSE(caster.isSkillMoveRestriction);
}

TEST_F(MoveTest, AutoHuntLocksThePadAndTheJumpButton) {
  SpawnPlayer();
  stick->Left();
  AutoManager::Instance().SetAuto(true);
  EXPECT_EQ(stick->Horizontal, 0);
  stick->Right();
  EXPECT_EQ(stick->Horizontal, 0);
  mover->OnClickJumpButton();
  EXPECT_EQ(mover->jumpCount, 0);
  AutoManager::Instance().SetAuto(false);
  stick->Right();
  EXPECT_EQ(stick->Horizontal, 1);
}

}  // namespace
}  // namespace mageborn
