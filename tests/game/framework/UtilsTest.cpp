/*
 * Checks the helpers in Utils by plain calls, with no engine or fixture: numbers written with
 * Korean units, item and stat kinds, bit masks, lists as text, and a shuffle. Shuffle takes its
 * random source as a function, which lets a seeded generator drive it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "game/framework/Utils.h"

namespace mageborn {
namespace {

TEST(UtilsTest, ConvertBigFloatWritesKoreanUnits) {
  struct Case {
    float value;
    const char* text;
  };
  // At most the two largest units are written, so 123456789 loses everything below 만. Zero gives
  // "0" but 0.3 gives an empty text, and 2.5 rounds up to 3.
  for (Case c :
       {Case{0, "0"}, Case{0.3f, ""}, Case{999, "999"}, Case{10000, "1만"}, Case{12345, "1만2345"},
        Case{100000000, "1억"}, Case{123456789.0f, "1억2345만"}, Case{-5000, "-5000"}, Case{-12345, "-1만2345"},
        Case{100010000, "1억1만"}, Case{1e12f, "1조"}, Case{2.5f, "3"}, Case{1e28f, "9999자9990해"}}) {
    EXPECT_EQ(Utils::ConvertBigFloat(c.value), c.text) << c.value;
  }
  // Past the unit table the leading digits stay in front of the last unit.
  EXPECT_EQ(Utils::ConvertBigFloat(1e33f), "100000양");
}

TEST(UtilsTest, KindsListsAndShuffle) {
  EXPECT_TRUE(Utils::IsGoodsItem(Item_Type::Ticket));
  EXPECT_FALSE(Utils::IsGoodsItem(Item_Type::Memory));
  EXPECT_TRUE(Utils::IsStatusItem(Item_Type::Memory));
  EXPECT_TRUE(Utils::IsCostumeItem(Item_Type::costume3));
  EXPECT_FALSE(Utils::IsPetItem(Item_Type::costume3));
  EXPECT_FALSE(Utils::IsPercentStat(StatusType::IntAdd));
  EXPECT_TRUE(Utils::IsPercentStat(StatusType::HpRecover));
  EXPECT_TRUE(Utils::IsSet(0b1110, 0b0110));
  // Every bit of the mask must be present: 1010 shares only 0010 with 0110.
  EXPECT_FALSE(Utils::IsSet(0b1010, 0b0110));
  EXPECT_EQ(Utils::ListToString({"a", "b"}), "a, b");
  EXPECT_EQ(Utils::StringToList("a,,b"), (std::vector<std::string>{"a", "", "b"}));

  // A permutation, and the same one from the same seed (the wheel's order is replayable).
  auto shuffled = [](uint64_t seed) {
    engine::Random random(seed);
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    Utils::Shuffle(list, [&random](float min, float max) { return random.Range(min, max); });
    return list;
  };
  const std::vector<int> list = shuffled(7);
  std::vector<int> sorted = list;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  // A shuffle that did nothing would pass the check above, so the order must differ too.
  EXPECT_NE(list, sorted);
  EXPECT_EQ(shuffled(7), list);
}

}  // namespace
}  // namespace mageborn
