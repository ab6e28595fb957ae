/*
 * Checks the bag's detail panel for a chosen weapon or magic book, together with the nested strip
 * that shows the worn item of the same kind. Initialize takes a weapon row and a book row, one of
 * them null, and that choice decides what the strip, the effect texts, the equip button and the
 * skill button refer to. Equipping changes the worn item, and the strip follows.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/SkillTableData.h"
#include "game/data/sheets/TableManager.h"
#include "game/screens/equipment/UiEnventoryBoard.h"
#include "game/screens/equipment/UiWeaponDetailView.h"
#include "game/screens/growth/UiSkillDescriptionPopup.h"
#include "tests/game/screens/ScreensFixture.h"

namespace mageborn {
namespace {

class WeaponDetailViewTest : public testing::ScreensFixture {
 protected:
  WeaponDetailViewTest() {
    db().weaponTable.Initialize();
    db().magicBookTable.Initialize();
    Sent("");
    bag_ = &UiEnventoryBoard::Build(ui());
    Step(2);
  }
  UiWeaponDetailView& detail() { return *bag_->uiWeaponDetailView; }
  // Nesting stops here: the strip has no strip of its own, so its pointer is null and must not be
  // followed.
  UiWeaponDetailView& sub() { return *detail().weaponDetailViewSub; }
  // Uses the id as a position in the sheet, which holds while rows are stored in id order from 0;
  // at() throws when out of range.
  static const WeaponData& WeaponRow(int id) { return TableManager::Instance().WeaponTable().dataArray.at(id); }
  static const MagicBookData& BookRow(int id) { return TableManager::Instance().MagicBookTable().dataArray.at(id); }

  UiEnventoryBoard* bag_ = nullptr;
};

TEST_F(WeaponDetailViewTest, TheWornItemOfTheShownKindSitsBesideTheChosenOne) {
  db().weaponTable.GetWeaponData("weapon3")->hasItem.Set(1);
  detail().Initialize(&WeaponRow(3), nullptr);
  ASSERT_TRUE(sub().gameObject().activeSelf());
  ASSERT_NE(sub().weaponData, nullptr);
  EXPECT_EQ(sub().weaponData->id, 0) << "the starting staff is worn";
  EXPECT_EQ(sub().weaponDetailViewSub, nullptr);
  EXPECT_NE(sub().weaponAbilityDescription->text.find("장착 효과"), std::string::npos);
  EXPECT_NE(sub().ownedAbilityDescription->text.find("보유 효과"), std::string::npos);
  EXPECT_EQ(sub().weaponAbilityDescription->text.find("보유 효과"), std::string::npos);

  detail().OnClickEquipButton();
  EXPECT_EQ(sub().weaponData->id, 3) << "equipping moves the strip to the new weapon";

  // No book is worn: the strip hides for books until one is.
  ASSERT_EQ(db().equipmentTable.Value(EquipmentTable::MagicBook), -1);
  // Weapon 3 is worn at this point, but the book slot holds -1, meaning empty, so there is nothing
  // to compare a book with.
  detail().Initialize(nullptr, &BookRow(2));
  EXPECT_FALSE(sub().gameObject().activeSelf());
  db().magicBookTable.GetMagicBookData("magicbook2")->hasItem.Set(1);
  detail().OnClickEquipButton();
  ASSERT_TRUE(sub().gameObject().activeSelf());
  ASSERT_NE(sub().magicBookData, nullptr);
  EXPECT_EQ(sub().magicBookData->id, 2);
  // The earlier weapon pointer has to be cleared when the kind changes, or the strip would
  // describe two items.
  EXPECT_EQ(sub().weaponData, nullptr);
}

// A flat attack of 0.32 a level reads as attack, not as 32 %; the owned bonuses stay percentages.
TEST_F(WeaponDetailViewTest, EffectsArePercentagesByTheirStatNotByTheSizeOfTheirValue) {
  detail().Initialize(&WeaponRow(0), nullptr);
  // The maximum fits 30 steps of 0.32 on a base of 4: 4 + 9.6 = 13.6.
  EXPECT_NE(detail().EquipEffectText().find("마법공격력 4\n(MAX:13.6)\n"), std::string::npos)
      << detail().EquipEffectText();
  EXPECT_NE(detail().OwnedEffectText().find("(MAX:3.0%)"), std::string::npos) << detail().OwnedEffectText();
}

TEST_F(WeaponDetailViewTest, TheSkillButtonOpensTheFirstSkillTheWeaponAwakens) {
  const SkillTableData* awakened = nullptr;
  int plain = -1;  // a weapon no skill awakens, if the sheet has one
  for (const WeaponData& w : TableManager::Instance().WeaponTable().dataArray) {
    const SkillTableData* first = nullptr;
    for (const SkillTableData& s : TableManager::Instance().SkillTable().dataArray) {
      // Several skills may name the same weapon; the earliest in sheet order is the one the popup
      // must show.
      if (s.awakeweaponidx == w.id && first == nullptr) first = &s;
    }
    if (first != nullptr && awakened == nullptr) awakened = first;
    if (first == nullptr && plain < 0) plain = w.id;
  }
  ASSERT_NE(awakened, nullptr);
  UiSkillDescriptionPopup& popup = *detail().skillDescriptionPopup;
  detail().Initialize(&WeaponRow(awakened->awakeweaponidx), nullptr);
  ASSERT_TRUE(detail().skillInfoButton->interactable);
  EXPECT_FALSE(popup.gameObject().activeSelf());
  detail().OnclickSkillButton();
  EXPECT_TRUE(popup.gameObject().activeSelf());
  ASSERT_NE(popup.row, nullptr);
  EXPECT_EQ(popup.row->id, awakened->id);
  popup.Close();

  if (plain >= 0) {
    detail().Initialize(&WeaponRow(plain), nullptr);
    EXPECT_FALSE(detail().skillInfoButton->interactable) << "weapon " << plain;
  }
  // Reuses the number of a weapon that does awaken a skill, so a lookup by id that ignored the
  // kind would wrongly enable the button.
  detail().Initialize(nullptr, &BookRow(awakened->awakeweaponidx));
  EXPECT_FALSE(detail().skillInfoButton->interactable) << "books awaken no skill";
  // Calling the handler directly bypasses the disabled button, so the handler must refuse by
  // itself.
  detail().OnclickSkillButton();
  EXPECT_FALSE(popup.gameObject().activeSelf());
}

}  // namespace
}  // namespace mageborn
