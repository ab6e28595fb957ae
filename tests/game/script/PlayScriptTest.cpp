/*
 * Checks how script text becomes a list of steps, and what is said when it cannot. Parsing takes
 * the whole text and yields either the script or an error naming a line, so one bad line refuses
 * everything. One and ErrorOf wrap the two outcomes for the table-driven tests, and the last test
 * goes through Load with real files. Nothing is played here: the checks stop at the fields of the
 * parsed steps.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/script/PlayScript.h"

namespace mageborn {
namespace {

using Kind = PlayStep::Kind;

// For text that makes exactly one step. Otherwise it returns a default step, so that the caller's
// comparison fails instead of front() being called on an empty list.
PlayStep One(const std::string& line) {
  std::string error;
  auto script = PlayScript::Parse(line, error);
  EXPECT_TRUE(script) << line << ": " << error;
  if (!script || script->steps().size() != 1) return {};
  return script->steps().front();
}

// The reverse of One: text that parses is itself a test failure, and the returned error is then
// whatever Parse left, normally empty.
std::string ErrorOf(const std::string& text) {
  std::string error;
  auto script = PlayScript::Parse(text, error);
  EXPECT_FALSE(script) << text;
  return error;
}

// The text is one run of lines so that line numbers, defaults and step order are checked together.
// Indexes into s count steps from 0, while line counts text lines from 1, including comments and
// blanks.
TEST(PlayScript, ReadsEveryStepWithItsArguments) {
  std::string error;
  const auto script = PlayScript::Parse(
      "# a first run\n"
      "\n"
      "until 닉네임 생성\n"
      "until 게임 시작 10   # with a bound\n"
      "until \"오늘 처치 : 0\"\n"
      "until \"레벨 5\" 2.5\n"
      "tap 게임 시작\n"
      "tap \"#1 \\\"특가\\\"\"\n"
      "tap-at 640 360\n"
      "hold 강화 1.5\n"
      "swipe 640 600 640 200\n"
      "until-not 불러오는 중 5\n"
      "type 마법사 01\n"
      "KEY left 0.5\n"
      "key Escape\n"
      "expect LV\n"
      "expect-not 닉네임\n"
      "wait 0\n"
      "screenshot out/a.png\n"
      "dump ui.json\n"
      "report player.json\n"
      "auto ON\n"
      "auto off\n"
      "tap 업그레이드 @ 체력\n"
      "hold \"업그레이드 1\" @ \"레벨 5\" 2\n"
      "quit\n",
      error);
  ASSERT_TRUE(script) << error;
  const auto& s = script->steps();
  ASSERT_EQ(s.size(), 24u);
  EXPECT_EQ(s[0].line, 3);
  EXPECT_EQ(s[0].text, "닉네임 생성");
  EXPECT_EQ(s[0].seconds, PlayScript::kDefaultUntilSeconds);
  EXPECT_EQ(s[1].text, "게임 시작");
  EXPECT_EQ(s[1].seconds, 10);
  // The source keeps the line as written, without the comment and the spaces before it.
  EXPECT_EQ(s[1].source, "until 게임 시작 10");
  // Quotes keep the closing 0 in the text. Unquoted, a last word that is a number is taken as the
  // seconds, as in the step before.
  EXPECT_EQ(s[2].text, "오늘 처치 : 0");
  EXPECT_EQ(s[2].seconds, PlayScript::kDefaultUntilSeconds);
  EXPECT_EQ(s[3].text, "레벨 5");
  EXPECT_EQ(s[3].seconds, 2.5);
  // Inside quotes # does not begin a comment, and \" stands for a plain quote.
  EXPECT_EQ(s[5].text, "#1 \"특가\"");
  EXPECT_EQ(s[6].kind, Kind::TapAt);
  EXPECT_EQ(s[6].point, (engine::Vec2{640, 360}));
  EXPECT_EQ(s[7].kind, Kind::Hold);
  EXPECT_EQ(s[7].seconds, 1.5);
  EXPECT_EQ(s[8].kind, Kind::Swipe);
  EXPECT_EQ(s[8].point, (engine::Vec2{640, 600}));
  EXPECT_EQ(s[8].to, (engine::Vec2{640, 200}));
  EXPECT_EQ(s[8].seconds, PlayScript::kDefaultSwipeSeconds);
  EXPECT_EQ(s[9].kind, Kind::UntilNot);
  EXPECT_EQ(s[9].seconds, 5);
  EXPECT_EQ(s[10].text, "마법사 01");  // type keeps its last word
  // Step and key names are read in either letter case: this line is written KEY left.
  EXPECT_EQ(s[11].key, engine::Key::Left);
  EXPECT_EQ(s[11].seconds, 0.5);
  EXPECT_EQ(s[12].key, engine::Key::Escape);
  EXPECT_EQ(s[14].kind, Kind::ExpectNot);
  EXPECT_EQ(s[16].text, "out/a.png");
  EXPECT_TRUE(s[19].on);
  EXPECT_FALSE(s[20].on);
  EXPECT_EQ(s[21].text, "업그레이드");  // the upgrade button beside "체력"
  EXPECT_EQ(s[21].near, "체력");
  EXPECT_EQ(s[22].text, "업그레이드 1");
  // With both texts quoted, the numbers inside them stay text, and just the 2 after the second one
  // is the duration.
  EXPECT_EQ(s[22].near, "레벨 5");
  EXPECT_EQ(s[22].seconds, 2);
  EXPECT_TRUE(s[7].near.empty());
  EXPECT_EQ(s[23].kind, Kind::Quit);
  EXPECT_TRUE(script->TakesScreenshots());
}

// Several names can lead to one key: Back here and Escape in the test above both give Escape. A
// digit in the name's place is a key, not a duration.
TEST(PlayScript, KeysByTheirNames) {
  const std::vector<std::pair<std::string, engine::Key>> cases = {
      {"Left", engine::Key::Left},
      {"right", engine::Key::Right},
      {"Up", engine::Key::Up},
      {"Down", engine::Key::Down},
      {"Space", engine::Key::Space},
      {"1", engine::Key::Num1},
      {"4", engine::Key::Num4},
      {"Q", engine::Key::Q},
      {"Back", engine::Key::Escape},
      {"Enter", engine::Key::Return},
      {"Backspace", engine::Key::Backspace},
      {"F12", engine::Key::F12},
  };
  for (const auto& [name, key] : cases) EXPECT_EQ(One("key " + name).key, key) << name;
  // The first name of a chord becomes key and those after a + go to withKeys, so code that reads
  // key alone sees Down.
  const PlayStep chord = One("key Down+Space 0.5");
  EXPECT_EQ(chord.key, engine::Key::Down);
  EXPECT_EQ(chord.withKeys, std::vector<engine::Key>{engine::Key::Space});
  EXPECT_EQ(chord.seconds, 0.5);
}

// The expected texts are compared as prefixes, so a message may go on, as the list of steps does
// after an unknown one. Zero is treated by step: wait 0 is accepted, while until and swipe need
// more than 0. Points are checked against 1280x720, so x 1300 and y 800 are refused. After quit a
// comment is still fine, but a further step is an error that names both lines.
TEST(PlayScript, AnUnusableLineIsNamedWithWhatIsWrong) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"tapp 확인", "line 1: unknown step 'tapp' (steps: wait, until, until-not, tap,"},
      {"wait", "line 1: wait needs SECONDS"},
      {"wait soon", "line 1: wait needs SECONDS as a number"},
      {"wait -1", "line 1: wait needs SECONDS as a number of at least 0"},
      {"\n\ntap", "line 3: tap needs TEXT"},
      {"tap \"확인", "line 1: a quoted text is not closed"},
      {"tap \"확인\" 취소", "line 1: unexpected '취소' after the quoted text"},
      {"until", "line 1: until needs TEXT"},
      {"until \"확인\" soon", "line 1: 'soon' is not a number of seconds"},
      {"until 오늘 처치 : 0",
       "line 1: until needs SECONDS above 0 (a text that ends in a number is quoted: until \"오늘 처치 : 0\")"},
      {"hold 강화", "line 1: hold needs TEXT and SECONDS"},
      {"tap-at 100", "line 1: tap-at needs X and Y"},
      {"tap-at 1300 10", "line 1: tap-at: a point lies outside the 1280x720 screen"},
      {"tap-at 10 10 10", "line 1: tap-at needs two numbers X Y"},
      {"tap-at 10 ten", "line 1: tap-at: 'ten' is not a number"},
      {"swipe 10 10 20", "line 1: swipe needs X1 Y1 X2 Y2 [SECONDS]"},
      {"swipe 10 10 20 800", "line 1: swipe: a point lies outside the 1280x720 screen"},
      {"swipe 10 10 20 20 0", "line 1: swipe needs SECONDS above 0"},
      {"until-not", "line 1: until-not needs TEXT"},
      {"key Down+Spcae", "line 1: unknown key 'Spcae'"},
      {"tap 업그레이드 @ ", "line 1: tap TEXT @ NEAR needs the NEAR text"},
      {"tap @ 체력", "line 1: tap needs TEXT"},
      {"tap 업그레이드 @ \"체력", "line 1: a quoted text is not closed"},
      {"hold 업그레이드 @ 체력", "line 1: hold needs TEXT and SECONDS"},
      {"key", "line 1: key needs NAME"},
      {"key Jump", "line 1: unknown key 'Jump'"},
      {"key Left long", "line 1: key NAME [SECONDS]"},
      {"screenshot", "line 1: screenshot needs PATH"},
      {"auto", "line 1: auto needs on or off"},
      {"auto maybe", "line 1: auto needs on or off"},
      {"quit now", "line 1: quit takes no argument"},
      {"quit\n# fine\nwait 1", "line 3: 'wait 1' comes after quit (line 1) and would never run"},
  };
  for (const auto& [text, error] : cases)
    EXPECT_EQ(ErrorOf(text).rfind(error, 0), 0u) << text << " -> " << ErrorOf(text);
}

TEST(PlayScript, AFileThatCannotBeReadIsRefused) {
  std::string error;
  EXPECT_FALSE(PlayScript::Load("/nonexistent/none.play", error));
  EXPECT_EQ(error, "cannot read the file");
  // On Linux a folder can be opened as a stream and fails only when read, so a check of the
  // opening alone would not catch it.
  EXPECT_FALSE(PlayScript::Load(std::filesystem::temp_directory_path(), error));  // a folder
  EXPECT_EQ(error, "cannot read the file");

  const auto file = std::filesystem::temp_directory_path() / "mageborn-play-script-test.play";
  {
    // The inner block closes the stream, so the bytes are on file before Load reads them.
    std::ofstream out(file);
    out << "\xEF\xBB\xBFwait 1\r\nexpect 확인\r\n";  // a byte-order mark and Windows line ends
  }
  auto script = PlayScript::Load(file, error);
  // Removed before the assertions, so that a failed one does not leave the file behind.
  std::filesystem::remove(file);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->steps().size(), 2u);
  // A carriage return left in place would show up here as part of the text, and a byte-order mark
  // would have made the first step's name unknown.
  EXPECT_EQ(script->steps()[1].text, "확인");
  EXPECT_FALSE(script->TakesScreenshots());
}

}  // namespace
}  // namespace mageborn
