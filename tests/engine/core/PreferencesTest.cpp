/*
 * Saves preferences to disk and reads them back through a second object, then does the same
 * starting from a damaged file, which must be moved aside and not block later saves.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Preferences.h"
#include "tests/engine/core/EngineFixture.h"

namespace mageborn::engine {
namespace {

class PreferencesTest : public testing::EngineFixture {};

TEST_F(PreferencesTest, RoundTripThroughTheFile) {
  auto file = dir() / "nested" / "prefs.json";
  {
    // The scope ends this object before the next one opens, so the values below can only come from
    // the file.
    Preferences p(file);
    p.SetInt("bgm", 1);
    p.SetFloat("volume", 0.25f);
    p.SetString("name", "마법사");
    ASSERT_TRUE(p.Save());
  }
  Preferences p(file);
  EXPECT_EQ(p.GetInt("bgm"), 1);
  EXPECT_FLOAT_EQ(p.GetFloat("volume"), 0.25f);
  EXPECT_EQ(p.GetString("name"), "마법사");
  EXPECT_EQ(p.GetInt("missing", 7), 7);
  EXPECT_EQ(p.GetInt("name", 3), 3);  // wrong type reads as the fallback
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST_F(PreferencesTest, CorruptFileIsSetAsideAndDefaultsUsed) {
  auto file = dir() / "prefs.json";
  // The temporary stream closes at the end of this statement, so the text is on disk before it is
  // read.
  std::ofstream(file) << "{ \"bgm\": 1, broken";
  Preferences p(file);
  EXPECT_TRUE(p.loadedFromCorruptFile());
  EXPECT_EQ(p.GetInt("bgm", 5), 5);
  EXPECT_TRUE(std::filesystem::exists(file.string() + ".corrupt"));
  p.SetInt("bgm", 2);
  ASSERT_TRUE(p.Save());
  EXPECT_EQ(Preferences(file).GetInt("bgm"), 2);
}

}  // namespace
}  // namespace mageborn::engine
