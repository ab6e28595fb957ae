/*
 * Checks the two shared sources of picture paths against the game's tables and the generated art.
 * CommonUiContainer is a component holding icon lists and the icons for goods;
 * CommonResourceContainer is a set of static functions that list item folders through whichever
 * Resources was set last. Several lists must match their tables in length, so a new table row
 * without its picture fails here. The tables are loaded once and then shared, while the Resources
 * pointer is static and has to be cleared by the test that set it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "game/data/sheets/DataCheckReport.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/CommonResourceContainer.h"
#include "game/framework/CommonUiContainer.h"

namespace mageborn {
namespace {

class CommonContainersTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The manager outlives a single suite, so one that is already loaded is kept. Otherwise the
    // real assets are loaded, and any data problem is printed by the assertion.
    if (!TableManager::IsInstance()) {
      const auto report = TableManager::LoadInstance(MAGEBORN_SOURCE_DIR "/assets");
      ASSERT_TRUE(report.Ok()) << report.ToString();
    }
  }
  static engine::EngineOptions Options() {
    engine::EngineOptions o;
    o.preferencesFile = std::filesystem::temp_directory_path() / "mageborn-containers-test-prefs.json";
    return o;
  }
  std::vector<std::string> Errors(const std::function<void()>& run) {
    std::vector<std::string> out;
    // Listens to the log only while this object is in scope, which covers the call to run(). Other
    // levels are ignored, and the text is copied because a string_view does not own it.
    engine::Log::Capture capture([&](engine::Log::Level level, std::string_view text) {
      if (level == engine::Log::Level::Error) out.emplace_back(text);
    });
    run();
    return out;
  }
  engine::Engine engine_{Options()};
};

TEST_F(CommonContainersTest, UiContainerHandsOutIconsByGoodsAndCostumeAndNothingElse) {
  auto& ui = engine_.scenes().activeScene()->CreateGameObject("Ui").AddComponent<CommonUiContainer>();
  ASSERT_TRUE(CommonUiContainer::IsInstance());
  EXPECT_EQ(ui.ItemGradeName(), (std::vector<std::string>{"저급", "일반", "레어", "유니크", "유물"}));
  // Frames and colours must have one entry for each of the five grade names, as all three lists
  // describe the same grades.
  EXPECT_EQ(ui.itemGradeFrame.size(), 5u);
  EXPECT_EQ(ui.itemGradeColor.size(), 5u);
  const auto& tables = TableManager::Instance();
  EXPECT_EQ(ui.costumeThumbnail.size(), tables.Costume().dataArray.size());
  EXPECT_EQ(ui.loadingTipIcon.size(), tables.LoadingTip().dataArray.size());
  EXPECT_EQ(ui.enemySkeletonAssets.size(), tables.EnemyTemplate().dataArray.size());
  EXPECT_EQ(ui.petCostumeList.size(), tables.PetTable().dataArray.size());
  EXPECT_EQ(ui.statusIcon.size(), 16u);

  // The first index outside the list: the one before it gives the last thumbnail, while this one
  // and -1 give no value instead of reading out of range.
  const int past = static_cast<int>(ui.costumeThumbnail.size());
  EXPECT_EQ(ui.GetCostumeThumbnail(past - 1), ui.costumeThumbnail.back());
  EXPECT_EQ(ui.GetCostumeThumbnail(past), std::nullopt);
  EXPECT_EQ(ui.GetCostumeThumbnail(-1), std::nullopt);

  struct Case {
    Item_Type type;
    std::optional<std::string> icon;
  };
  // Goods have icons of their own, and costume1 takes thumbnail 1. costume0 gives nothing even
  // though the list has an entry 0, and so do the weapon and the pet.
  for (const Case& c : std::vector<Case>{{Item_Type::Gold, ui.gold},
                                         {Item_Type::BlueStone, ui.blueStone},
                                         {Item_Type::MagicStone, ui.magicStone},
                                         {Item_Type::Memory, ui.memory},
                                         {Item_Type::Ticket, ui.ticket},
                                         {Item_Type::costume1, ui.costumeThumbnail[1]},
                                         {Item_Type::costume0, std::nullopt},
                                         {Item_Type::Weapon0, std::nullopt},
                                         {Item_Type::pet1, std::nullopt}}) {
    EXPECT_EQ(ui.GetItemIcon(c.type), c.icon) << static_cast<int>(c.type);
  }
  // Every picture it names exists in the generated art.
  engine::Resources art({MAGEBORN_BINARY_DIR "/assets"});
  std::vector<std::string> all = ui.itemGradeFrame;
  for (const auto* list : {&ui.costumeThumbnail, &ui.statusIcon, &ui.loadingTipIcon, &ui.bossIcon}) {
    all.insert(all.end(), list->begin(), list->end());
  }
  for (const auto& p : {ui.gold, ui.blueStone, ui.magicStone, ui.memory, ui.ticket}) all.push_back(p);
  // These paths carry no extension, so .png is offered as the one to try; the skeleton and pet
  // paths below are resolved as they stand.
  for (const auto& p : all) EXPECT_TRUE(art.Resolve(p, {".png"})) << p;
  for (const auto& p : ui.enemySkeletonAssets) EXPECT_TRUE(art.Resolve(p)) << p;
  for (const auto& p : ui.petCostumeList) EXPECT_TRUE(art.Resolve(p.path)) << p.path;
}

TEST_F(CommonContainersTest, ResourceContainerListsItemFoldersInNumberOrderAndLogsPastTheEnd) {
  const auto dir = std::filesystem::temp_directory_path() / "mageborn-containers-art";
  // Clears what an earlier run may have left if it stopped before its own cleanup, since stray
  // pictures would change the lists.
  std::filesystem::remove_all(dir);
  for (const char* folder : {"Weapon", "MagicBook"}) {
    std::filesystem::create_directories(dir / folder);
    // Created out of order and with a 10, because sorting as text would give 0, 1, 10, 2.
    for (const char* name : {"10", "2", "0", "1"}) std::ofstream(dir / folder / (std::string(name) + ".png")) << "x";
  }
  engine::Resources resources({dir});
  CommonResourceContainer::SetResources(&resources);
  EXPECT_EQ(CommonResourceContainer::weaponSprites(),
            (std::vector<std::string>{"Weapon/0", "Weapon/1", "Weapon/2", "Weapon/10"}));
  EXPECT_EQ(CommonResourceContainer::GetMagicBookSprite(2), "MagicBook/2");
  // The argument is a position in the sorted list, not the number in the file name: position 3
  // holds picture 10.
  EXPECT_EQ(CommonResourceContainer::GetWeaponSprite(3), "Weapon/10");

  // Filled once: a picture added later is not seen in this run.
  std::ofstream(dir / "Weapon" / "11.png") << "x";
  std::optional<std::string> past;
  // Four pictures fill positions 0 to 3. Had the added 11 been picked up, position 4 would exist
  // and nothing would be logged.
  EXPECT_EQ(Errors([&] { past = CommonResourceContainer::GetWeaponSprite(4); }),
            std::vector<std::string>{"Weapon icon 4 is not exist"});
  EXPECT_EQ(past, std::nullopt);
  EXPECT_EQ(Errors([&] { past = CommonResourceContainer::GetMagicBookSprite(4); }),
            std::vector<std::string>{"MagicBook icon 4 is not exist"});
  EXPECT_EQ(past, std::nullopt);

  const auto& skill = TableManager::Instance().SkillTable().dataArray.front();
  // The temporary folder has no SkillIcon directory, so the path comes from the table row alone,
  // without looking for the file.
  EXPECT_EQ(CommonResourceContainer::GetSkillIconSprite(skill.id), "SkillIcon/" + skill.skillicon);
  EXPECT_EQ(CommonResourceContainer::GetSkillIconSprite(-5), std::nullopt);

  // The generated art has an icon for every weapon and magic-book id.
  engine::Resources art({MAGEBORN_BINARY_DIR "/assets"});
  // Setting another Resources has to replace the lists filled from the temporary folder; the count
  // below is that of the generated art.
  CommonResourceContainer::SetResources(&art);
  EXPECT_EQ(CommonResourceContainer::weaponSprites().size(), TableManager::Instance().WeaponTable().dataArray.size());
  EXPECT_EQ(CommonResourceContainer::GetSkillIconSprite(skill), "SkillIcon/" + skill.skillicon);
  EXPECT_TRUE(art.Resolve(CommonResourceContainer::GetSkillIconSprite(skill), {".png"}));
  // The static pointer would otherwise outlive `art`, which is local to this test.
  CommonResourceContainer::SetResources(nullptr);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace mageborn
