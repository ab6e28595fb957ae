/*
 * Checks the fixed display names, with the placeholder texts given for values that have no name,
 * and two points on the experience curve.
 */
#include <gtest/gtest.h>

#include "game/framework/CommonString.h"
#include "game/framework/GameDataCalculator.h"

namespace mageborn {
namespace {

TEST(CommonStringTest, NamesAndFallbacks) {
  EXPECT_EQ(CommonString::GetItemName(Item_Type::MagicBook0), "미등록");
  EXPECT_EQ(CommonString::GetItemName(Item_Type::BlueStone), "마나스톤");
  EXPECT_EQ(CommonString::GetContentsName(ContentsType::NormalField), "미등록");
  EXPECT_EQ(CommonString::GetContentsName(ContentsType::InfiniteTower), "지하던전");
  EXPECT_EQ(CommonString::GetStatusName(15), "5초당 마력 회복(%)");
  EXPECT_EQ(CommonString::GetStatusName(16), "등록필요");
  EXPECT_EQ(CommonString::GetDialogTextName(DialogCharcterType::LeftManager), "미등록");
  EXPECT_EQ(CommonString::ChatSplitChar, "\xE2\x97\x99");
}

TEST(GameDataCalculatorTest, MaxExpCurve) {
  // At level 1 both powers are 1, leaving 6 + 50 = 56.
  EXPECT_NEAR(GameDataCalculator::GetMaxExp(1), 56.0f, 1e-4);
  // About 1197.2 + 1581.1 = 2778.3; the tolerance is wider because float is coarser at this size.
  EXPECT_NEAR(GameDataCalculator::GetMaxExp(10), 6 * std::pow(10.0, 2.3) + 50 * std::pow(10.0, 1.5), 1e-2);
}

}  // namespace
}  // namespace mageborn
