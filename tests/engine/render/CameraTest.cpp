#include <gtest/gtest.h>

#include "engine/render/Camera2D.h"
#include "tests/engine/core/EngineFixture.h"

namespace mageborn::engine {
namespace {

class CameraTest : public testing::EngineFixture {
 protected:
  CameraTest() : camera(scene().CreateGameObject("Camera").AddComponent<Camera2D>()) {
    camera.orthographicSize = 5;  // 10 units tall
    camera.SetViewportSize({1280, 720});
  }
  Camera2D& camera;
};

TEST_F(CameraTest, MapsWorldToScreenAndBack) {
  camera.transform().SetPosition({3, 2});
  EXPECT_FLOAT_EQ(camera.pixelsPerUnit(), 72);
  const Vec2 centre = camera.WorldToScreen({3, 2});
  EXPECT_FLOAT_EQ(centre.x, 640);
  EXPECT_FLOAT_EQ(centre.y, 360);
  // y up in the world is y down on screen.
  const Vec2 p = camera.WorldToScreen({4, 3});
  EXPECT_FLOAT_EQ(p.x, 712);
  EXPECT_FLOAT_EQ(p.y, 288);
  const Vec2 back = camera.ScreenToWorld({100, 650});
  const Vec2 again = camera.WorldToScreen(back);
  EXPECT_NEAR(again.x, 100, 1e-3);
  EXPECT_NEAR(again.y, 650, 1e-3);
  const Rect view = camera.viewRect();
  EXPECT_NEAR(view.width, 10.0f * 1280 / 720, 1e-4);
  EXPECT_NEAR(view.x, 3 - view.width / 2, 1e-4);
}

TEST_F(CameraTest, ConfinerKeepsTheViewInside) {
  const float halfW = 5.0f * 1280 / 720;
  camera.SetConfiner(Rect{0, 0, 40, 12});
  struct Case {
    Vec2 desired;
    Vec2 expected;
  };
  for (const Case& c : {Case{{20, 6}, {20, 6}}, Case{{-10, 6}, {halfW, 6}}, Case{{100, 100}, {40 - halfW, 7}},
                        Case{{20, -3}, {20, 5}}}) {
    const Vec2 got = camera.Confine(c.desired);
    EXPECT_NEAR(got.x, c.expected.x, 1e-3) << c.desired.x << "," << c.desired.y;
    EXPECT_NEAR(got.y, c.expected.y, 1e-3) << c.desired.x << "," << c.desired.y;
  }
  // A bounds narrower than the view centres it.
  camera.SetConfiner(Rect{0, 0, 4, 40});
  EXPECT_NEAR(camera.Confine({10, 20}).x, 2, 1e-3);

  // An L-shaped map: tall on the left, low on the right. High up on the right side the view
  // is pushed back into the tall part.
  camera.SetConfiner(std::vector<Vec2>{{0, 0}, {60, 0}, {60, 12}, {20, 12}, {20, 40}, {0, 40}});
  const Vec2 up = camera.Confine({50, 30});
  EXPECT_LE(up.x, 20 - halfW + 1e-3);
  EXPECT_LE(up.y, 40 - 5 + 1e-3);
  const Vec2 low = camera.Confine({50, 3});
  EXPECT_NEAR(low.x, 50, 1e-3);
  EXPECT_NEAR(low.y, 5, 1e-3);
}

TEST_F(CameraTest, FollowsItsTargetSmoothlyAndStaysConfined) {
  GameObject& hero = scene().CreateGameObject("Hero");
  hero.transform().SetPosition({10, 5});
  camera.Follow(&hero);
  camera.followSmoothing = 5;
  Step();
  const float firstStep = camera.center().x;
  EXPECT_GT(firstStep, 0);
  EXPECT_LT(firstStep, 10);
  Step(120);
  EXPECT_NEAR(camera.center().x, 10, 1e-2);
  camera.SetConfiner(Rect{12, 0, 30, 10});
  Step(120);
  EXPECT_NEAR(camera.center().x, 12 + 5.0f * 1280 / 720, 1e-3);
  // A destroyed target leaves the camera where it is.
  scene().Destroy(hero);
  Step(2);
  EXPECT_EQ(camera.followTarget(), nullptr);
}

}  // namespace
}  // namespace mageborn::engine
