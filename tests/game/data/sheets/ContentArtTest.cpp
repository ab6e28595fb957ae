/*
 * Checks that every picture, skeleton and sound the content refers to exists as a file. The sheets
 * are loaded once for the whole suite; each test then walks its tables, builds the path from a
 * name, an id or a row position and looks for it under both asset roots. Where many names can fail
 * at once they are gathered in a set, so one failure lists each of them once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "game/data/sheets/DataCheckReport.h"
#include "game/data/sheets/TableManager.h"

namespace mageborn {
namespace {

namespace fs = std::filesystem;

// Art may come from the source assets (real art) or from the generator.
bool Exists(const std::string& relative) {
  for (const char* root : {MAGEBORN_ASSET_DIR, MAGEBORN_GENERATED_ASSET_DIR}) {
    if (fs::exists(fs::path(root) / relative)) return true;
  }
  return false;
}

class ContentArtTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    DataCheckReport report = TableManager::LoadInstance(MAGEBORN_ASSET_DIR);
    // Without the sheets the tests below would have no rows to check, so the full report is
    // printed here.
    ASSERT_TRUE(report.Ok()) << report.ToString();
  }
};

TEST_F(ContentArtTest, EverySkillNamesAnIconEffectsAndASoundThatExist) {
  std::set<std::string> missing;
  for (const auto& s : TableManager::Instance().SkillTable().dataArray) {
    // The icon is required: an empty name would look for "SkillIcon/.png" and be reported. Effects
    // and the sound may be left empty, which the checks below skip.
    if (!Exists("SkillIcon/" + s.skillicon + ".png")) missing.insert("SkillIcon/" + s.skillicon);
    for (const std::string& fx : {s.activeeffectname1, s.activeeffectname2, s.hiteffectname}) {
      if (!fx.empty() && !Exists("Effect/" + fx + ".png")) missing.insert("Effect/" + fx);
    }
    if (!s.soundname.empty() && !Exists("sounds/Effect_sound/" + s.soundname + ".wav")) missing.insert(s.soundname);
  }
  // The function after << is called only when the expectation fails, so the list is not built on
  // success.
  EXPECT_TRUE(missing.empty()) << [&] {
    std::string all;
    for (auto& m : missing) all += m + " ";
    return all;
  }();
}

TEST_F(ContentArtTest, EveryMonsterLookAndItemIconExists) {
  for (const auto& t : TableManager::Instance().EnemyTemplate().dataArray) {
    EXPECT_TRUE(Exists("skeletons/monster_" + t.skin + ".json")) << t.name << " wants skin " << t.skin;
  }
  for (const auto& w : TableManager::Instance().WeaponTable().dataArray) {
    // Weapon and magic book icons go by the row's id, unlike the loading tips below, which go by
    // position.
    EXPECT_TRUE(Exists("Weapon/" + std::to_string(w.id) + ".png")) << w.id;
  }
  for (const auto& b : TableManager::Instance().MagicBookTable().dataArray) {
    EXPECT_TRUE(Exists("MagicBook/" + std::to_string(b.id) + ".png")) << b.id;
  }
}

// The sounds the game plays by name and the music of every place: a missing clip is silence.
TEST_F(ContentArtTest, EveryNamedSoundAndMusicLoopExists) {
  std::set<std::string> missing;
  for (const char* name :
       {"Button", "Jump", "Potion", "EnemyHitted", "GoldUse", "GachaComplete", "GetUnique", "RoulletSpin",
        "TutorialButton", "BossAppear", "BossSkill1", "BossSkill2", "BossSkill3", "BonusEnd"}) {
    if (!Exists(std::string("sounds/Effect_sound/") + name + ".wav")) missing.insert(name);
  }
  // Four loops have fixed names and the rest follow the stages' map themes: a stage with mapthema
  // 3 needs field_3.wav. The set merges stages that share a theme.
  std::set<std::string> music{"defense", "raid", "tower", "title"};
  for (const auto& stage : TableManager::Instance().StageMapTable().dataArray)
    music.insert("field_" + std::to_string(stage.mapthema));
  for (const std::string& loop : music) {
    if (!Exists("sounds/bgm/" + loop + ".wav")) missing.insert("bgm/" + loop);
  }
  EXPECT_TRUE(missing.empty()) << [&] {
    std::string all;
    for (auto& m : missing) all += m + " ";
    return all;
  }();
}

// The loading scene shows tip i with icon i, so every row position needs its picture.
TEST_F(ContentArtTest, EveryLoadingTipRowHasItsIcon) {
  const auto& tips = TableManager::Instance().LoadingTip().dataArray;
  // An empty sheet would pass the loop below without a single check.
  ASSERT_FALSE(tips.empty());
  for (std::size_t i = 0; i < tips.size(); ++i) {
    EXPECT_TRUE(Exists("LoadingTip/" + std::to_string(i) + ".png")) << "tip row " << i << ": " << tips[i].description;
  }
}

}  // namespace
}  // namespace mageborn
