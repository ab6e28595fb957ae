/*
 * Checks the item card that shows one weapon or magic book. The fixture builds the shared UI
 * container first and then the card, and Hold puts an owned row into the weapon table. Initialize
 * fills the card from the sheet row, the container's grade lists and the owned row, then keeps
 * following that row's level and amount. The tests change those sources afterwards and read the
 * labels back, to see which changes reach the card and which no longer do.
 */
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/battle/player/WeaponView.h"
#include "game/framework/CommonString.h"
#include "game/framework/CommonUiContainer.h"
#include "tests/game/battle/PlayerSideFixture.h"

namespace mageborn {
namespace {

class ItemCardTest : public testing::PlayerSideFixture {
 protected:
  ItemCardTest() {
    common = &scene().CreateGameObject("Common").AddComponent<CommonUiContainer>();
    engine::Canvas& canvas = engine::UiStyle::CreateCanvas(scene(), "Canvas");
    card = &WeaponView::Build(canvas.transform(), {160, 160});
  }
  // Held: `amount` copies at `level` (as a loaded row would give).
  void Hold(const WeaponData& row, int level, int amount) {
    // Stored under the row's stringid, the key the tests later use with GetWeaponData to change
    // the same entry.
    db().weaponTable.TableDatas().Set(row.stringid, std::make_shared<WeaponServerData>(row.id, 1, level, amount));
  }
  const WeaponData& Weapon(size_t i) { return TableManager::Instance().WeaponTable().dataArray[i]; }

  CommonUiContainer* common = nullptr;
  WeaponView* card = nullptr;
};

TEST_F(ItemCardTest, GradeComesFromTheSharedListsAndTheOwnedItemIsFollowed) {
  const WeaponData& row = Weapon(5);
  Hold(row, 2, 3);
  card->Initialize(&row, nullptr);
  const auto grade = static_cast<size_t>(row.grade);
  // The container's name list starts out equal to CommonString::WeaponGrade; the changed
  // itemGradeName entry below shows which list the card reads.
  EXPECT_EQ(card->gradeText->text, CommonString::WeaponGrade[grade]);
  EXPECT_EQ(card->gradeText->color, common->itemGradeColor[grade]);
  EXPECT_EQ(card->frame->sprite, common->itemGradeFrame[grade]);
  EXPECT_EQ(card->icon->sprite, "Weapon/" + std::to_string(row.id));
  EXPECT_EQ(card->levelText->text, "Lv.2");
  EXPECT_EQ(card->amountText->text, "(3/" + std::to_string(row.requireupgrade) + ")");
  // No second Initialize follows, so the new texts can come only from the card's subscriptions to
  // level and amount.
  db().weaponTable.GetWeaponData(row.stringid)->level.Set(7);
  db().weaponTable.GetWeaponData(row.stringid)->amount.Set(4);
  EXPECT_EQ(card->levelText->text, "Lv.7");
  EXPECT_EQ(card->amountText->text, "(4/" + std::to_string(row.requireupgrade) + ")");

  // One shared source: a changed list shows on the next card.
  common->itemGradeFrame[grade] = "images/icon/frame/special";
  common->itemGradeName[grade] = "특별";
  card->Initialize(&row, nullptr);
  EXPECT_EQ(card->frame->sprite, "images/icon/frame/special");
  EXPECT_EQ(card->gradeText->text, "특별");
}

TEST_F(ItemCardTest, SubGradeCountsDownWithinEachGroupOfFour) {
  struct Case {
    size_t row;
    const char* label;
  };
  // The label is 4 minus the row's place in its group of four: row 1 gives 3, row 3 gives 1, and
  // row 4 starts the next group at 4 again.
  for (Case c : {Case{0, "4등급"}, Case{1, "3등급"}, Case{3, "1등급"}, Case{4, "4등급"}, Case{7, "1등급"}}) {
    ASSERT_EQ(Weapon(c.row).id, static_cast<int>(c.row));
    card->Initialize(&Weapon(c.row), nullptr);
    EXPECT_EQ(card->subGradeText->text, c.label) << c.row;
  }
}

TEST_F(ItemCardTest, ReInitialisingOrDestroyingDropsTheOldItemsSubscriptions) {
  const WeaponData& row = Weapon(5);
  Hold(row, 2, 3);
  card->Initialize(&row, nullptr);
  const MagicBookData& book = TableManager::Instance().MagicBookTable().dataArray[0];
  card->Initialize(nullptr, &book);
  EXPECT_EQ(card->icon->sprite, "MagicBook/" + std::to_string(book.id));
  const std::string bookLevel = card->levelText->text;
  // A leftover weapon subscription would overwrite the book's label with "Lv.9" here.
  db().weaponTable.GetWeaponData(row.stringid)->level.Set(9);
  EXPECT_EQ(card->levelText->text, bookLevel);

  // The card goes, its labels stay: the weapon's changes no longer reach them.
  card->Initialize(&row, nullptr);
  // Taken before the card is destroyed, because the label is read afterwards and can't be reached
  // through the card then.
  engine::Text* level = card->levelText;
  scene().Destroy(*card);
  Step();
  db().weaponTable.GetWeaponData(row.stringid)->level.Set(11);
  // 9 is the level set while the book was shown, picked up by the last Initialize; 11 came after
  // the card was gone.
  EXPECT_EQ(level->text, "Lv.9");
}

}  // namespace
}  // namespace mageborn
