/*
 * Checks the exact texts in which player rows store weapons, magic books, costumes, reward lists
 * and column sets. The item cases parse a stored text together with its sheet id or sheet row and
 * convert it straight back, so each expected string shows both what is accepted and how damaged
 * input is normalised. The other cases build a text step by step and compare or search the result.
 * No service is needed and no tables are installed.
 */
#include <gtest/gtest.h>

#include "game/data/player/ColumnParams.h"
#include "game/data/player/CostumeServerData.h"
#include "game/data/player/MagicBookServerData.h"
#include "game/data/player/PackedText.h"
#include "game/data/player/WeaponServerData.h"
#include "game/data/sheets/CostumeData.h"

namespace mageborn {
namespace {

TEST(PackedFormatTest, WeaponAndMagicBookTextsRoundTripAndSurviveBadText) {
  struct Case {
    const char* stored;
    int sheetIdx;
    const char* weapon;  // as written back
    const char* magicBook;
  };
  const Case cases[] = {
      {"3,1,5,2", 3, "3,1,5,2", "3,1,5,2,0"},  // an older magic book without collectLevel
      {"3,1,5,2,4", 3, "3,1,5,2", "3,1,5,2,4"}, {"", 7, "7,0,0,0", "7,0,0,0,0"},
      {"x,1,,9", 4, "4,1,0,9", "4,1,0,9,0"},  // unreadable id falls back to the sheet's
      {"1,2", 1, "1,2,0,0", "1,2,0,0,0"},       {"5,-1,99999999999,1", 5, "5,-1,0,1", "5,-1,0,1,0"},
  };
  // In the last case a negative number is kept as it stands, while 99999999999, too large for 32
  // bits, reads as 0.
  for (const Case& c : cases) {
    EXPECT_EQ(WeaponServerData::Parse(c.stored, c.sheetIdx)->ConvertToString(), c.weapon) << c.stored;
    EXPECT_EQ(MagicBookServerData::Parse(c.stored, c.sheetIdx)->ConvertToString(), c.magicBook) << c.stored;
  }
}

TEST(PackedFormatTest, CostumeTextRoundTripsAndFillsItsSlots) {
  // The row's slotnum sets the length of both lists: 3 slots give three -1 and three 0 entries.
  // The id 0 row comes out as True, the id 2 row as False.
  CostumeData row{.id = 2, .stringid = "costume2", .slotnum = 3};
  EXPECT_EQ(CostumeServerData::GetDefaultCostumeClass(row)->ConvertToString(), "2#False#-1,-1,-1#0,0,0");
  CostumeData first{.id = 0, .stringid = "costume0", .slotnum = 2};
  EXPECT_EQ(CostumeServerData::GetDefaultCostumeClass(first)->ConvertToString(), "0#True#-1,-1#0,0");

  struct Case {
    const char* stored;
    const char* written;
  };
  const Case cases[] = {
      {"2#True#4,-1,7#1,0,0", "2#True#4,-1,7#1,0,0"},
      {"2#TRUE#4,-1,7#1,0,0", "2#True#4,-1,7#1,0,0"},  // read without regard to case
      {"2#false#4#1", "2#False#4,-1,-1#1,0,0"},        // short lists grow to the slot count
      {"garbage", "2#False#-1,-1,-1#0,0,0"},
      {"2#True#a,b,c#", "2#True#-1,-1,-1#0,0,0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CostumeServerData::GetCostumeClass(c.stored, row)->ConvertToString(), c.written) << c.stored;
}

TEST(PackedFormatTest, RewardListsLeadEveryIdWithAComma) {
  std::string list;
  // Appending 0 to the empty list gives ",0", so a list holding id 0 stays distinct from an empty
  // one.
  for (int id : {0, 1, 5}) list = PackedText::AppendRewardId(list, id);
  EXPECT_EQ(list, ",0,1,5");
  EXPECT_TRUE(PackedText::HasRewardId(list, 5));
  EXPECT_TRUE(PackedText::HasRewardId(list, 0));
  EXPECT_FALSE(PackedText::HasRewardId(list, 2));
  EXPECT_FALSE(PackedText::HasRewardId("", 0));
  EXPECT_FALSE(PackedText::HasRewardId(",15", 1));  // pieces, not substrings
}

TEST(PackedFormatTest, FloatColumnsAreWrittenWithTheirShortestText) {
  ColumnParams p;
  p.Add("Gold", 0.1f);
  p.Add("Level", std::int64_t{3});
  p.Add("SkillSlotIdx", std::vector<int>{0, -1});
  p.Add("Gold", 1000.5f);  // replaces, keeps its place
  EXPECT_EQ(p.ToJson(), R"({"Gold":1000.5,"Level":3,"SkillSlotIdx":[0,-1]})");
}

}  // namespace
}  // namespace mageborn
