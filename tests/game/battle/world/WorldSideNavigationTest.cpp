/*
 * Checks which portal is hidden at each end of the map list, where an arriving player is placed,
 * and that moving up in a portal changes the map once.
 */
#include "tests/game/battle/world/NavigationFixture.h"

namespace mageborn::testing {
namespace {

TEST_F(WorldSideNavigationTest, FirstMapHidesThePreviousPortalYetPlacesTheArrivingPlayer) {
  OnMap(0, InitPlayerPortalPosit::Left);
  BuildPortals();
  Step();
  EXPECT_FALSE(prevPortal->activeSelf());
  EXPECT_TRUE(nextPortal->activeSelf());
  // Two units inward of the previous portal at x = 5, although that portal is hidden.
  EXPECT_NEAR(player->transform().position().x, 7.0f, 1e-3f);
}

TEST_F(WorldSideNavigationTest, LastMapHidesTheNextPortalAndPlacesAPlayerComingBack) {
  OnMap(LastMap(), InitPlayerPortalPosit::Right);
  BuildPortals();
  Step();
  EXPECT_TRUE(prevPortal->activeSelf());
  EXPECT_FALSE(nextPortal->activeSelf());
  EXPECT_NEAR(player->transform().position().x, 33.0f, 1e-3f);
}

TEST_F(WorldSideNavigationTest, UpInsideAPortalMovesOneMapEvenOverSeveralSteps) {
  OnMap(3, InitPlayerPortalPosit::Left);
  BuildPortals();
  Step(30);
  player->transform().SetPosition({35, 1});
  stick->Vertical = 1;
  Step(10);
  // Up is held for all ten steps, yet the index goes from 3 to 4 and no further.
  EXPECT_EQ(gm().currentMapIdx.Value(), 4);
  EXPECT_EQ(gm().initPlayerPortalPosit, InitPlayerPortalPosit::Left);
}

}  // namespace
}  // namespace mageborn::testing
