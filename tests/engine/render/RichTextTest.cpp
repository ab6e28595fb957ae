/*
 * Checks how a marked-up string is cut into runs that share one size, boldness and colour. Each
 * table row is parsed from the same base style (size 20, not bold, white) and the whole list of
 * runs is compared, so text split or merged differently fails too. Tags that are malformed,
 * unknown or closed out of turn are expected back as plain text. A separate test joins markup with
 * escaped text and parses the result.
 */
#include <gtest/gtest.h>

#include "engine/render/RichText.h"

namespace mageborn::engine {
namespace {

const Color kWhite = Color::White();
const Color kRed = Color::Rgba8(255, 0, 0);
// Alpha 128 is 0x80, the last two digits of #00ff0080 in the rgba case.
const Color kHalfGreen = Color::Rgba8(0, 255, 0, 128);

struct Case {
  const char* name;
  const char* text;
  std::vector<TextRun> expected;
};

class RichTextCases : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextCases, SplitsIntoRuns) {
  const Case& c = GetParam();
  EXPECT_EQ(RichText::Parse(c.text, 20, false, kWhite), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextCases,
    ::testing::Values(
        Case{"plain", "골드 100", {{"골드 100", 20, false, kWhite}}},
        Case{"rgb colour",
             "a<color=#ff0000>빨강</color>b",
             {{"a", 20, false, kWhite}, {"빨강", 20, false, kRed}, {"b", 20, false, kWhite}}},
        Case{"rgba colour", "<color=#00ff0080>x</color>", {{"x", 20, false, kHalfGreen}}},
        Case{"nested",
             "<size=30><color=#ff0000>A<b>B</b></color>C</size>D",
             {{"A", 30, false, kRed}, {"B", 30, true, kRed}, {"C", 30, false, kWhite}, {"D", 20, false, kWhite}}},
        Case{"unclosed tag lasts to the end", "<b>굵게", {{"굵게", 20, true, kWhite}}},
        Case{"unknown tag stays text", "<i>x</i>", {{"<i>x</i>", 20, false, kWhite}}},
        Case{"bad colour stays text", "<color=#ff00zz>x</color>", {{"<color=#ff00zz>x</color>", 20, false, kWhite}}},
        Case{"named colour", "<color=red>x</color>", {{"x", 20, false, kRed}}},
        Case{"unknown colour name stays text", "<color=reddish>x", {{"<color=reddish>x", 20, false, kWhite}}},
        Case{"colour without hash stays text", "<color=ff0000>x", {{"<color=ff0000>x", 20, false, kWhite}}},
        Case{"bad size stays text", "<size=-3>x<size=abc>", {{"<size=-3>x<size=abc>", 20, false, kWhite}}},
        Case{"stray closer stays text", "a</b>b", {{"a</b>b", 20, false, kWhite}}},
        // A closer only ends the innermost open tag of its own kind.
        Case{"crossed closer stays text", "<b><size=30>x</b>y</size>", {{"x</b>y", 30, true, kWhite}}},
        Case{"lone angle bracket", "3 < 5 > 2", {{"3 < 5 > 2", 20, false, kWhite}}},
        Case{"lt is a literal bracket", "<lt>b>x<lt>/b>", {{"<b>x</b>", 20, false, kWhite}}}, Case{"empty", "", {}}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so "rgb colour" becomes
      // "rgb_colour". Case names must still differ after this replacement.
      std::string n = info.param.name;
      for (char& ch : n) {
        // isalnum is undefined for negative values, hence the cast.
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return n;
    });

TEST(RichTextEscape, AnEscapedTextShowsAsWrittenInsideOurMarkup) {
  // Holds a literal <lt> as well, so the escape itself has to survive being escaped.
  const std::string outside = "<color=#ff0000>빨강</color><b>굵게<lt>";
  // The space before the escaped part has the base style too, so both are expected in one run.
  const std::string line = "<color=#ffff00ff>(레벨3위)</color> " + RichText::Escape(outside);
  EXPECT_EQ(
      RichText::Parse(line, 20, false, kWhite),
      (std::vector<TextRun>{{"(레벨3위)", 20, false, Color::Rgba8(255, 255, 0)}, {" " + outside, 20, false, kWhite}}));
}

}  // namespace
}  // namespace mageborn::engine
