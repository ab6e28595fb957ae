#include <gtest/gtest.h>

#include "game/screens/FieldShellFixture.h"
#include "platform/CountdownAds.h"

namespace mageborn {
namespace {

using EquipmentShotsTest = testing::FieldShellFixture;

// Pictures to look at: the rewarded ad over the field.
TEST_F(EquipmentShotsTest, RewardedAd) {
  platform::CountdownAds ads(engine());
  platform::AdShowResult result = platform::AdShowResult::Failed;
  ads.Show("rewardedVideo", [&](platform::AdShowResult r) { result = r; });
  Step(60);
  Shot("rewarded-ad");
  Step(5 * 60);
  EXPECT_EQ(result, platform::AdShowResult::Finished);
}

}  // namespace
}  // namespace mageborn
