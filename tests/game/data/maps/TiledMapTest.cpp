/*
 * Checks the map loader and the rules that maps must meet, first on a small test map, then on
 * broken texts, then on the shipped maps. The loader reports failure through its result and an
 * error text, while the convention checks return a list of problems that is empty for a good map.
 * Stage maps are found by listing their folder, so a new one is covered without a change here;
 * modes and themas are listed by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/data/maps/MapConventions.h"
#include "game/data/maps/TiledMapLoader.h"

namespace mageborn {
namespace {

namespace fs = std::filesystem;

const fs::path kMaps = fs::path(MAGEBORN_SOURCE_DIR) / "assets" / "maps";

TEST(TiledMap, ReadsObjectsPropertiesAndConvertsToWorldUnits) {
  TiledMap map;
  std::string error;
  ASSERT_TRUE(TiledMapLoader::Load(fs::path(MAGEBORN_TEST_DATA_DIR) / "tiny.json", map, error)) << error;
  EXPECT_EQ(map.layers.size(), 3u);
  EXPECT_DOUBLE_EQ(map.properties.GetNumber("playTime"), 45.5);

  const MapObject* floor = map.FindObject("BottomBlock");
  ASSERT_NE(floor, nullptr);
  EXPECT_EQ(floor->type, "Floor");  // newer files say "class"
  EXPECT_TRUE(floor->properties.GetBool("spawn"));
  // The stored 1.5 must win over the fallback 2.0 passed here.
  EXPECT_DOUBLE_EQ(floor->properties.GetNumber("xOffset", 2.0), 1.5);
  EXPECT_DOUBLE_EQ(floor->properties.GetNumber("yOffset", 1.0), 1.0);
  const WorldRect rect = map.ToWorldRect(*floor);
  EXPECT_DOUBLE_EQ(rect.left, 0);
  EXPECT_DOUBLE_EQ(rect.right, 10);
  EXPECT_DOUBLE_EQ(rect.bottom, 0);  // the bottom tile row, y pointing up
  EXPECT_DOUBLE_EQ(rect.top, 1);

  const MapObject* min = map.FindObject("min");
  ASSERT_NE(min, nullptr);
  EXPECT_TRUE(min->point);
  EXPECT_DOUBLE_EQ(map.ToWorldPoint(*min).x, 1);
  EXPECT_DOUBLE_EQ(map.ToWorldPoint(*min).y, 2);
  const auto polygon = map.ToWorldPolygon(*map.FindObject("CameraBounds"));
  ASSERT_EQ(polygon.size(), 3u);
  EXPECT_DOUBLE_EQ(polygon[2].x, 10);
  EXPECT_DOUBLE_EQ(polygon[2].y, 0);

  // The fixture lacks most of what a stage needs; each lack is named.
  const auto problems = MapConventions::CheckStageMap(map);
  auto mentions = [&](const std::string& word) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const auto& p) { return p.find(word) != std::string::npos; });
  };
  // The quotes are part of the search, so the word is matched as a quoted name and not inside a
  // longer word.
  EXPECT_TRUE(mentions("\"Walls\""));
  EXPECT_TRUE(mentions("\"max\""));
  EXPECT_TRUE(mentions("portal"));
  EXPECT_FALSE(mentions("BottomBlock"));
}

TEST(TiledMap, RejectsWhatIsNotAMap) {
  const char* texts[] = {"", "{", "[1,2]", "{\"type\": \"tileset\"}", "{\"type\": \"map\", \"width\": \"wide\"}"};
  for (const char* text : texts) {
    // Made anew for each text, so an error left by the one before cannot satisfy the check below.
    TiledMap map;
    std::string error;
    EXPECT_FALSE(TiledMapLoader::Parse(text, map, error)) << text;
    EXPECT_FALSE(error.empty());
  }
}

TEST(TiledMap, EveryShippedMapMeetsTheConventions) {
  int stageMaps = 0;
  for (const auto& entry : fs::directory_iterator(kMaps / "StageMap")) {
    TiledMap map;
    std::string error;
    ASSERT_TRUE(TiledMapLoader::Load(entry.path(), map, error)) << entry.path() << ": " << error;
    const auto problems = MapConventions::CheckStageMap(map);
    // The message after << is built only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << entry.path() << ": " << problems.front();
    ++stageMaps;
  }
  // Guards against a pass with nothing checked, as an empty folder would skip the loop.
  EXPECT_GE(stageMaps, 6);
  for (const char* mode : {"BonusDefense", "SingleRaid", "InfiniteTower"}) {
    TiledMap map;
    std::string error;
    ASSERT_TRUE(TiledMapLoader::Load(kMaps / "ContentsMap" / (std::string(mode) + ".json"), map, error)) << mode;
    const auto problems = MapConventions::CheckContentsMap(map, mode);
    EXPECT_TRUE(problems.empty()) << mode << ": " << problems.front();
  }
  for (int thema = 0; thema < 6; ++thema) {
    std::ifstream in(kMaps / "MapThema" / (std::to_string(thema) + ".json"));
    // CheckThema takes the text itself, not a path, so the file is read whole.
    std::ostringstream text;
    text << in.rdbuf();
    const auto problems = MapConventions::CheckThema(text.str());
    EXPECT_TRUE(problems.empty()) << thema << ": " << problems.front();
  }
}

}  // namespace
}  // namespace mageborn
