/*
 * Checks the text rules of chat lines without a server: building and recognising rank labels,
 * cleaning typed text, parsing a received line and composing the shown one. A line travels as
 * costume number, rank label and message, joined by a separator character. The tests follow that
 * path from the sender's side to the receiver's, where a label or number that breaks the rules
 * rejects the whole line.
 */
#include "game/screens/social/ChatLineFormat.h"

#include <gtest/gtest.h>

#include "engine/render/RichText.h"

namespace mageborn {
namespace {

using Kind = ChatLineFormat::RankKind;
// Takes three bytes in UTF-8, so code that steps over it uses kSep.size(), not 1.
const std::string kSep = "\u25D9";

TEST(ChatRankLabel, BestRankWinsWithItsColour) {
  struct Case {
    std::vector<ChatLineFormat::RankEntry> entries;
    std::string expected;
  };
  // The lowest rank number wins, whatever the order of entries. The colour follows the rank: 3 and
  // 7 share one, 100 and 999 the next, 1000 and 9999 are white. Rank 10000 gets the same label as
  // no entry at all.
  const Case cases[] = {
      {{{Kind::Boss, 5}, {Kind::Level, 3}}, "<color=#ff00ffff>(레벨3위)</color>"},
      {{}, "(초보자)"},
      {{{Kind::Infinity, 10000}}, "(초보자)"},
      {{{Kind::Level, 7}, {Kind::Boss, 7}}, "<color=#ff00ffff>(보스전7위)</color>"},  // a tie goes to the boss ranking
      {{{Kind::Infinity, 100}}, "<color=#ffff00ff>(지하던전100위)</color>"},
      {{{Kind::Level, 999}}, "<color=#ffff00ff>(레벨999위)</color>"},
      {{{Kind::Level, 1000}}, "<color=#ffffffff>(레벨1000위)</color>"},
      {{{Kind::Boss, 9999}}, "<color=#ffffffff>(보스전9999위)</color>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChatLineFormat::RankLabel(c.entries), c.expected);
    // What the sender builds must pass the receiver's check, or honest lines would be dropped.
    EXPECT_TRUE(ChatLineFormat::IsRankLabel(c.expected)) << c.expected;
  }
}

TEST(ChatRankLabel, OnlyTheExactFormIsAccepted) {
  for (const char* forged :
       {"<color=#ff00ffff>(레벨1000위)</color>",  // wrong colour for the rank
        "<color=#ff00ffff>(레벨03위)</color>", "<color=#ff00ffff>(레벨3위)</color><size=90>",
        "<size=90>(초보자)</size>", "(레벨3위)", "<color=#ffffffff>(레벨10000위)</color>", "운영자", ""}) {
    EXPECT_FALSE(ChatLineFormat::IsRankLabel(forged)) << forged;
  }
}

TEST(ChatLine, TypedTextLosesSeparatorsAndControlsAndIsCutTo20) {
  // The limit counts characters, not bytes: 25 syllables go in and 20 stay, which are 60 bytes.
  EXPECT_EQ(ChatLineFormat::CleanTyped("가나다라마바사아자차카타파하가나다라마바사아자차카"),
            "가나다라마바사아자차카타파하가나다라마바");
  EXPECT_EQ(ChatLineFormat::CleanTyped("a" + kSep + "b\nc\x01"), "abc");
  EXPECT_EQ(ChatLineFormat::CleanTyped(kSep + kSep), "");
}

TEST(ChatLine, ReceivedLinesAreCheckedAndCut) {
  const std::string label = "<color=#ff00ffff>(레벨3위)</color>";
  // The 4 is an exclusive limit on the costume: 2 passes here, while "4" is refused below.
  auto ok = ChatLineFormat::Parse("2" + kSep + label + kSep + "안녕" + kSep + "하세요", 4);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->costume, 2);
  EXPECT_EQ(ok->rankLabel, label);
  EXPECT_EQ(ok->message, "안녕" + kSep + "하세요");  // extra separators stay in the message
  EXPECT_EQ(ChatLineFormat::Parse("0" + kSep + "(초보자)" + kSep + std::string(30, 'x'), 4)->message,
            std::string(20, 'x'));

  // In order: no separator, only one, a costume that is no number, one at the limit, a negative
  // one, one too large for an int, an empty one, and a label of the wrong form.
  for (const std::string& bad : {std::string("그냥 글"), "1" + kSep + "(초보자)", "x" + kSep + "(초보자)" + kSep + "m",
                                 "4" + kSep + "(초보자)" + kSep + "m", "-1" + kSep + "(초보자)" + kSep + "m",
                                 "99999999999" + kSep + "(초보자)" + kSep + "m", kSep + "(초보자)" + kSep + "m",
                                 "1" + kSep + "<size=80>관리자</size>" + kSep + "m"}) {
    EXPECT_FALSE(ChatLineFormat::Parse(bad, 4)) << bad;
  }
}

TEST(ChatLine, NicknameAndMessageShowAsWritten) {
  ChatLineFormat::Received line{1, "(초보자)", "<color=#ff0000>붉게</color>\n둘째줄"};
  const std::string shown = ChatLineFormat::Display(line, "<b>운영자</b>", false);
  // The costume prefix is cut off first. A single run holding the tags as plain text proves that
  // neither name nor message was read as markup.
  const auto runs =
      engine::RichText::Parse(shown.substr(shown.find(kSep) + kSep.size()), 20, false, engine::Color::White());
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "(초보자) <b>운영자</b>:<color=#ff0000>붉게</color>\\n둘째줄");
  EXPECT_FALSE(runs[0].bold);
  EXPECT_EQ(ChatLineFormat::Display(line, "누구", true).substr(0, 1 + kSep.size()), "1" + kSep);
  EXPECT_NE(ChatLineFormat::Display(line, "누구", true).find("(초보자) 나:"), std::string::npos);
}

}  // namespace
}  // namespace mageborn
