/*
 * Builds the lists of image and skeleton paths that the screens index by grade, status, costume,
 * pet or boss. All lists are filled once in the constructor, and their lengths come from the
 * installed sheets or, without them, from fixed counts. A container made before the tables are
 * installed therefore keeps the fixed counts, so the sheets should be loaded first. The getters
 * afterwards only read these lists and return nothing for an item without an icon.
 */
#include "game/framework/CommonUiContainer.h"

#include "game/data/sheets/TableManager.h"
#include "game/framework/CommonString.h"

namespace mageborn {

namespace {
// Must match the number of grade names and of grade colours below, since one grade number indexes
// all three lists.
constexpr int kGrades = 5;
constexpr int kStatusTypes = 16;
constexpr int kBosses = 3;

// Numbers start at 0: a count of 3 with the prefix "boss_" gives boss_0, boss_1 and boss_2, and a
// count of 0 gives an empty list.
std::vector<std::string> Numbered(const std::string& prefix, std::size_t count) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < count; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}
}  // namespace

CommonUiContainer::CommonUiContainer()
    : skillGradeFrame(Numbered("images/icon/frame/grade_", kGrades)),
      itemGradeFrame(skillGradeFrame),
      itemGradeName(CommonString::WeaponGrade.begin(), CommonString::WeaponGrade.end()),
      // Grey, green, blue, purple, orange-gold: the same steps as the frames.
      itemGradeColor({engine::Color::Rgba8(190, 190, 190, 255), engine::Color::Rgba8(110, 220, 110, 255),
                      engine::Color::Rgba8(90, 160, 255, 255), engine::Color::Rgba8(200, 110, 255, 255),
                      engine::Color::Rgba8(255, 176, 60, 255)}),
      magicStone("images/icon/goods/magic_stone"),
      blueStone("images/icon/goods/blue_stone"),
      gold("images/icon/goods/gold"),
      memory("images/icon/goods/memory_piece"),
      ticket("images/icon/goods/ticket"),
      // The status list follows the skill badges, one per stat, until stats get pictures of their own.
      statusIcon(Numbered("images/icon/skill/skill_", kStatusTypes)),
      bossIcon(Numbered("images/icon/boss/boss_", kBosses)) {
  // Used only when no tables are installed. An installed but empty sheet replaces them with 0, and
  // the matching lists stay empty.
  std::size_t costumes = 4, pets = 4, tips = 12;
  if (TableManager::IsInstance()) {
    const TableManager& tables = TableManager::Instance();
    costumes = tables.Costume().dataArray.size();
    pets = tables.PetTable().dataArray.size();
    tips = tables.LoadingTip().dataArray.size();
    // Skeleton names come from the rows' skins, so there is no fallback: without tables this list
    // stays empty. It holds one entry per row in sheet order, even when two rows share a skin.
    for (const auto& row : tables.EnemyTemplate().dataArray) {
      enemySkeletonAssets.push_back("skeletons/monster_" + row.skin + ".json");
    }
  }
  costumeThumbnail = Numbered("images/icon/costume/costume_", costumes);
  for (std::size_t i = 0; i < costumes; ++i) {
    // All costumes share one skeleton and differ by skin: index 0 is "default", index 2 is
    // "costume2". Pets, in contrast, each get a skeleton file of their own.
    costumeList.push_back({"skeletons/mage.json", i == 0 ? "default" : "costume" + std::to_string(i)});
  }
  for (std::size_t i = 0; i < pets; ++i) petCostumeList.push_back({"skeletons/pet_" + std::to_string(i) + ".json"});
  for (std::size_t i = 0; i < tips; ++i) loadingTipIcon.push_back(LoadingTipIconPath(static_cast<int>(i)));
}

std::optional<std::string> CommonUiContainer::GetCostumeThumbnail(int idx) const {
  // The negative test comes first because the cast would turn -1 into a huge unsigned number.
  if (idx < 0 || static_cast<std::size_t>(idx) >= costumeThumbnail.size()) return std::nullopt;
  return costumeThumbnail[static_cast<std::size_t>(idx)];
}

std::optional<std::string> CommonUiContainer::GetItemIcon(Item_Type type) const {
  switch (type) {
    case Item_Type::Gold:
      return gold;
    case Item_Type::BlueStone:
      return blueStone;
    case Item_Type::MagicStone:
      return magicStone;
    case Item_Type::Memory:
      return memory;
    case Item_Type::Ticket:
      return ticket;
    // The only costume with an icon here; it gives nothing when the list holds fewer than two
    // thumbnails.
    case Item_Type::costume1:
      return GetCostumeThumbnail(1);
    default:
      return std::nullopt;
  }
}

}  // namespace mageborn
