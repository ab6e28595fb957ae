#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera2D.h"
#include "game/framework/CommonString.h"
#include "game/framework/LayerMasks.h"
#include "tests/game/screens/shell/FieldFixture.h"

namespace mageborn {
namespace {

class FieldArrivalTest : public testing::FieldFixture {};

// A map opens on the mage standing beside the portal it came through: nothing drops, and the
// view does not glide in from elsewhere.
TEST_F(FieldArrivalTest, TheMageArrivesStandingAndTheViewOpensOnIt) {
  for (int map : {0, 18, LastMap()}) {
    for (InitPlayerPortalPosit side : {InitPlayerPortalPosit::Left, InitPlayerPortalPosit::Right}) {
      SCOPED_TRACE("map " + std::to_string(map) + (side == InitPlayerPortalPosit::Left ? " left" : " right"));
      Arrive(map, side, 2);  // the load, then the map's first frame
      engine::GameObject* player = scene().FindWithTag(Tags::Player);
      auto* camera = scene().FindObjectOfType<engine::Camera2D>();
      ASSERT_NE(player, nullptr);
      ASSERT_NE(camera, nullptr);
      const engine::Vec2 feet = player->transform().position();
      const engine::RaycastHit2D floor = scene().System<engine::PhysicsWorld>().Raycast(
          feet + engine::Vec2{0, 0.1f}, {0, -1}, 0.3f, static_cast<uint32_t>(LayerMasks::PlatformLayerMask_Ray),
          engine::QueryTriggers::Ignore);
      EXPECT_TRUE(floor) << "feet at " << feet.x << "," << feet.y << " are not on a floor";
      const engine::Vec2 view = camera->center();
      Step(60);
      EXPECT_NEAR(player->transform().position().y, feet.y, 0.05f);
      EXPECT_NEAR(camera->center().x, view.x, 0.05f);
      EXPECT_NEAR(camera->center().y, view.y, 0.05f);
    }
  }
}

}  // namespace
}  // namespace mageborn
