/*
 * Checks that switching the main camera's rendering off stops the drawing but not the game. The
 * fixture puts a following camera on the field with the mage; the test walks the mage while
 * nothing is drawn and then switches rendering back on.
 */
#include "engine/core/Scene.h"
#include "engine/render/Camera2D.h"
#include "engine/render/RenderSystem.h"
#include "game/battle/MainCamera.h"
#include "game/battle/player/PlayerStatusController.h"
#include "tests/game/battle/PlayerSideFieldFixture.h"

namespace mageborn {
namespace {

class CameraTest : public testing::PlayerSideFieldFixture {
 protected:
  CameraTest() {
    engine::GameObject& object = scene().CreateGameObject("Main Camera");
    camera = &object.AddComponent<engine::Camera2D>();
    // MainCamera takes the drawing camera by reference, so that component is added first.
    // SpawnPlayer sets `mover`, which Follow needs.
    main = &object.AddComponent<MainCamera>(*camera);
    SpawnPlayer();
    camera->Follow(&mover->gameObject());
    camera->SnapToTarget();
  }
  engine::Camera2D* Drawing() { return scene().System<engine::RenderSystem>().mainCamera(); }

  engine::Camera2D* camera = nullptr;
  MainCamera* main = nullptr;
};

TEST_F(CameraTest, RenderingOffLeavesTheGameRunningAndOnPicksUpWhereThePlayerWent) {
  ASSERT_EQ(&MainCamera::Instance(), main);
  ASSERT_EQ(Drawing(), camera);
  PlayerStatusController* status = PlayerStatusController::InstanceOrNull();
  status->UpdateHp(-30);
  const float hurt = status->hp.Value();

  main->SetRendering(false);
  EXPECT_FALSE(main->IsRendering());
  EXPECT_EQ(Drawing(), nullptr);  // nothing draws the world
  const engine::Vec2 start = PlayerPos();
  stick->Right();
  Step(60);
  stick->EndTouch();
  // Movement and timed routines went on: a second of walking, the invulnerability over.
  EXPECT_NEAR(PlayerPos().x - start.x, 5.f, 0.3f);
  // This second hit lands because the 60 steps, one second, outlasted the invulnerability that
  // followed the first.
  status->UpdateHp(-10);
  EXPECT_FLOAT_EQ(status->hp.Value(), hurt - 10);
  EXPECT_EQ(Drawing(), nullptr);

  main->SetRendering(true);
  EXPECT_TRUE(main->IsRendering());
  EXPECT_EQ(Drawing(), camera);
  // No step runs after rendering returns, so the view must already be centred on the mage's new
  // place, about 5 units on.
  EXPECT_NEAR(camera->center().x, PlayerPos().x + camera->followOffset.x, 1e-3f);
}

}  // namespace
}  // namespace mageborn
