/*
 * Checks that a weapon card shows its sheet row and owned record and follows changes to that
 * record. Initialize fills the texts and sprites and subscribes to the record; calling it again
 * for another item must end those subscriptions.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/battle/PlayerSideFixture.h"
#include "game/battle/WeaponView.h"

namespace mageborn {
namespace {

using ItemCardTest = testing::PlayerSideFixture;

TEST_F(ItemCardTest, ShowsGradeSubGradeAndFollowsTheOwnedItem) {
  engine::Canvas& canvas = engine::UiStyle::CreateCanvas(scene(), "Canvas");
  WeaponView& card = WeaponView::Build(canvas.transform(), {160, 160});
  const WeaponData& row = TableManager::Instance().WeaponTable().dataArray[5];
  // Held: three copies at level 2 (as a loaded row would give).
  db().weaponTable.TableDatas().Set(row.stringid, std::make_shared<WeaponServerData>(row.id, 1, 2, 3));
  card.Initialize(&row, nullptr);
  EXPECT_EQ(card.gradeText->text, WeaponView::gradeNames[row.grade]);
  // The remainder of id / 4 counts down to a sub-grade from 4 to 1: remainder 0 gives 4, remainder
  // 3 gives 1.
  EXPECT_EQ(card.subGradeText->text, std::to_string(4 - row.id % 4) + "등급");
  EXPECT_EQ(card.icon->sprite, "Weapon/" + std::to_string(row.id));
  EXPECT_EQ(card.frame->sprite, "images/icon/frame/grade_" + std::to_string(row.grade));
  const WeaponServerData* record = db().weaponTable.GetWeaponData(row.stringid);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(card.amountText->text, "(3/" + std::to_string(row.requireupgrade) + ")");
  EXPECT_EQ(card.levelText->text, "Lv.2");
  // The label changes inside Set, with no new Initialize and no frame in between.
  db().weaponTable.GetWeaponData(row.stringid)->level.Set(7);
  EXPECT_EQ(card.levelText->text, "Lv.7");

  // A new item drops the old one's subscriptions.
  const MagicBookData& book = TableManager::Instance().MagicBookTable().dataArray[0];
  // One of the two pointers is set and the other null, which picks the kind of item. A
  // subscription left over from the weapon would write "Lv.9" on the magic book's card.
  card.Initialize(nullptr, &book);
  db().weaponTable.GetWeaponData(row.stringid)->level.Set(9);
  EXPECT_NE(card.levelText->text, "Lv.9");
  EXPECT_EQ(card.icon->sprite, "MagicBook/" + std::to_string(book.id));
}

}  // namespace
}  // namespace mageborn
