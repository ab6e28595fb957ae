/*
 * Checks which nicknames are accepted on the player's device and which text goes with a refused
 * one; the bad words come from the game's own sheet.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "game/data/sheets/DataCheckReport.h"
#include "game/data/sheets/TableManager.h"
#include "game/startup/UiNickNameInputBoard.h"

namespace mageborn {
namespace {

TEST(NickNameRulesTest, PatternAndBadWords) {
  // The table manager is shared within the process, so it is loaded only if no earlier test did
  // so.
  if (!TableManager::IsInstance()) {
    ASSERT_TRUE(TableManager::LoadInstance(MAGEBORN_SOURCE_DIR "/assets").Ok());
  }
  const auto& words = TableManager::Instance().BadWord().dataArray;
  ASSERT_FALSE(words.empty());
  std::string bad = words.front().text;
  // toupper needs a value in the range of unsigned char; a negative char from a UTF-8 byte would
  // be undefined behaviour.
  for (char& c : bad) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  struct Case {
    std::string name;
    bool allowed;
  };
  const Case cases[] = {
      {"견습마법사", true},     {"Mage01", true},    {"", true},                       // the service decides on empty
      {"mage one", false},      {"mage_one", false}, {"마법\xF0\x9F\x94\xA5", false},  // emoji
      {"ㄱㄴ", false},           // lone jamo are not whole syllables
      {"\xEA\xB0", false},       // a broken byte
      {"x" + bad + "y", false},  // a bad word in another letter case
  };
  for (const Case& c : cases) EXPECT_EQ(UiNickNameInputBoard::CanMakeNickName(c.name), c.allowed) << c.name;
}

TEST(NickNameRulesTest, ErrorTextsByStatus) {
  EXPECT_EQ(UiNickNameInputBoard::GetNickNameErrorCode("409"), "이미 존재하는 닉네임 입니다.");
  EXPECT_EQ(UiNickNameInputBoard::GetNickNameErrorCode("400"), "잘못된 닉네임 입니다.");
  // A status without a text of its own gets this fallback.
  EXPECT_EQ(UiNickNameInputBoard::GetNickNameErrorCode("500"), "String empty");
}

}  // namespace
}  // namespace mageborn
