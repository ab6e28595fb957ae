/*
 * Drives the skill board as a player would: reading cells, levelling and awakening in the details
 * popup, resetting points, and filling the four slots. The fixture gives a new player's skills
 * before building the board, and tests then shape single columns directly in the server table.
 * Level-ups apply locally at once and are saved later in one batch. Slot changes that need a
 * question are held in a working copy until the questions are answered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/player/DelayedServerSync.h"
#include "game/data/sheets/TableManager.h"
#include "game/screens/growth/SkillGrowth.h"
#include "game/screens/growth/UiSkillBoard.h"
#include "game/screens/growth/UiSkillCell.h"
#include "game/screens/growth/UiSkillDescriptionPopup.h"
#include "game/screens/growth/UiSkillPointResetButton.h"
#include "game/screens/growth/UiSkillSlotSettingBoard.h"
#include "tests/game/screens/NewPlayer.h"
#include "tests/game/screens/ScreensFixture.h"

namespace mageborn {
namespace {

class SkillScreenTest : public testing::ScreensFixture {
 protected:
  SkillScreenTest() {
    testing::GiveNewPlayerSkills(db());
    board_ = &UiSkillBoard::Build(ui());
    board_->gameObject().SetActive(true);
    Step();
  }
  UiSkillDescriptionPopup& Details(int id) {
    board_->ShowSkillDescriptionPopup(TableManager::Instance().SkillData().at(id));
    Step();
    return *board_->descriptionPopup;
  }
  void SetList(const char* column, int id, int value) {
    // Writes one entry of a column where the index is the skill id, skipping the screen's costs
    // and limits. The index is unchecked, so the id must exist.
    db().skillServerTable.List(column)[static_cast<size_t>(id)].Set(value);
  }
  std::vector<int> StoredSlots() { return db().skillServerTable.Values(SkillServerTable::SkillSlotIdx); }
  void Answer(bool yes) {
    // Answers the topmost question, so stacked popups are handled from the top down. A failed
    // assertion leaves this helper, not the calling test.
    UiYesNoPopup* popup = TopYesNo();
    ASSERT_NE(popup, nullptr);
    if (yes) {
      popup->OnClickYesButton();
    } else {
      popup->OnClickNoButton();
    }
    Step();
  }

  UiSkillBoard* board_ = nullptr;
};

TEST_F(SkillScreenTest, ANewPlayerKnowsTheFirstSkillOnly) {
  UiSkillCell& first = *board_->Find(0);
  EXPECT_EQ(first.levelDescription->text, "LV : 0/10");
  EXPECT_EQ(first.slotButtonDesc->text, "슬롯에 등록");
  UiSkillDescriptionPopup& popup = Details(0);
  EXPECT_EQ(popup.awakeButtonDescription->text, "각성");
  EXPECT_EQ(popup.levelupButtonDescription->text, "레벨업");
  EXPECT_TRUE(popup.levelUpButton->interactable);

  UiSkillCell& other = *board_->Find(3);
  EXPECT_EQ(other.levelDescription->text, "LV : 0/0");
  EXPECT_EQ(other.slotButtonDesc->text, "미습득");
  EXPECT_FALSE(other.setSlotButton->interactable);
  UiSkillDescriptionPopup& locked = Details(3);
  EXPECT_EQ(locked.awakeButtonDescription->text, "배우기");
  EXPECT_EQ(locked.levelupButtonDescription->text, "미습득");
}

TEST_F(SkillScreenTest, LevelUpsWithoutPointsAreRefusedAndQuickOnesSaveOnce) {
  db().statusTable.SetLocal(StatusTable::SkillPoint, 0);
  UiSkillDescriptionPopup& popup = Details(0);
  popup.OnClickSkillUpgradeButton();
  EXPECT_EQ(AlarmTexts(), std::vector<std::string>{"스킬포인트가 부족합니다."});

  db().statusTable.SetLocal(StatusTable::SkillPoint, 6);
  for (int i = 0; i < 5; ++i) {
    popup.OnClickSkillUpgradeButton();
    Wait(0.3);
  }
  EXPECT_EQ(popup.levelDescription->text, "LV : 5/10");
  // The loop already waited 0.3 s after the last press, so this reaches 1.8 s and the next wait
  // 2.4 s. The first press is 3 s old by now: without a restart on each press, a save would
  // already have gone out.
  Wait(1.5);
  EXPECT_TRUE(Sent("transaction").empty()) << "the save waits 2 s after the last level-up";
  Wait(0.6);
  const auto writes = Sent("transaction");
  ASSERT_EQ(writes.size(), 1u);
  // Six points less five level-ups leaves one.
  EXPECT_NE(writes[0].body.find("\"SkillPoint\":1"), std::string::npos) << writes[0].body;
}

TEST_F(SkillScreenTest, AwakeningLearnsConsumesWeaponsAndStopsAtItsMaximum) {
  const SkillTableData& row = TableManager::Instance().SkillData().at(3);
  const std::string weapon = TableManager::Instance().WeaponData().at(row.awakeweaponidx).stringid;
  // Holds one weapon more than the awakening needs, so exactly one should remain afterwards.
  db().weaponTable.TableDatas().Set(
      weapon, std::make_shared<WeaponServerData>(row.awakeweaponidx, 1, 0, row.awakeweaponreqcount + 1));
  UiSkillDescriptionPopup& popup = Details(3);
  EXPECT_TRUE(popup.awakeButton->interactable);
  popup.OnClickAwakeButton();
  // Learning raises the level cap from 0 to 10 but leaves the level at 0.
  EXPECT_EQ(popup.levelDescription->text, "LV : 0/10");
  EXPECT_EQ(popup.awakeButtonDescription->text, "각성");
  EXPECT_EQ(db().weaponTable.GetWeaponData(weapon)->amount.Value(), 1);
  EXPECT_FALSE(popup.awakeButton->interactable);
  ASSERT_EQ(Sent("transaction").size(), 1u);

  SetList(SkillServerTable::SkillAwakeNum, 3, row.awakemaxnum);
  // Enough weapons are supplied on purpose: the refusal must come from the awakening limit, and it
  // must not consume them.
  db().weaponTable.GetWeaponData(weapon)->amount.Set(row.awakeweaponreqcount);
  popup.OnClickAwakeButton();
  EXPECT_EQ(AlarmTexts(), std::vector<std::string>{"최대 각성 입니다."});
  EXPECT_EQ(db().weaponTable.GetWeaponData(weapon)->amount.Value(), row.awakeweaponreqcount);
  EXPECT_EQ(db().skillServerTable.GetSkillAwakeNum(3), row.awakemaxnum);
}

TEST_F(SkillScreenTest, ResetRefundsEveryLevelForGemsOnceEvenWhenAskedTwice) {
  SetList(SkillServerTable::SkillAwakeNum, 1, 1);
  SetList(SkillServerTable::SkillLevel, 0, 10);
  SetList(SkillServerTable::SkillLevel, 1, 5);
  db().skillServerTable.UpdateSelectedSkillIdx({0, 1, -1, -1});
  db().statusTable.SetLocal(StatusTable::SkillPoint, 2);
  // Enough for one reset at 100000 but not for two: the first leaves 50000.
  db().goodsTable.SetLocal(GoodsTable::BlueStone, 150000);
  UiSkillPointResetButton& reset = *ui().gameObject().GetComponentInChildren<UiSkillPointResetButton>();
  reset.OnClickResetSkillPoint();
  // Both questions open before either is answered, so the balance has to be checked again on yes,
  // not just when asking.
  reset.OnClickResetSkillPoint();
  ASSERT_EQ(PopupTexts().size(), 2u);
  EXPECT_EQ(PopupTexts()[0], "마나스톤 10만개를 사용해서\n스킬 포인트를 초기화 하시겠습니까?");
  Answer(true);
  Answer(true);
  // The 2 points held plus 10 and 5 refunded levels; a second refund must not add more.
  EXPECT_EQ(db().statusTable.Value(StatusTable::SkillPoint), 17);
  EXPECT_FLOAT_EQ(db().goodsTable.Value(GoodsTable::BlueStone), 50000);
  EXPECT_EQ(StoredSlots(), (std::vector<int>{-1, -1, -1, -1}));
  EXPECT_EQ(db().skillServerTable.GetSkillCurrentLevel(0), 0);
  EXPECT_EQ(AlarmTexts(), std::vector<std::string>{"마나스톤이 부족합니다."});
  // Called for its wait: the success popup is checked once the transaction has gone through.
  Sent("transaction");
  EXPECT_EQ(PopupTexts(), std::vector<std::string>{"스킬포인트 초기화 성공!"});
}

TEST_F(SkillScreenTest, SlotsMoveReplaceAndAskAboutEachSameTypeSkill) {
  for (int id : {1, 3, 4, 6}) SetList(SkillServerTable::SkillAwakeNum, id, 1);
  UiSkillSlotSettingBoard& slots = *board_->slotSettingBoard;
  // Moving: a skill sits in one slot at most.
  slots.Open(0);
  slots.OnClickSkillSlot(2);
  EXPECT_EQ(StoredSlots(), (std::vector<int>{-1, -1, 0, -1}));
  // Another type takes a slot without a question.
  slots.Open(1);
  // Skill 1 pushes skill 0 out of the slot, and skill 0 is not moved to another one.
  slots.OnClickSkillSlot(2);
  EXPECT_TRUE(PopupTexts().empty());
  EXPECT_EQ(StoredSlots(), (std::vector<int>{-1, -1, 1, -1}));

  // Skills 0, 3 and 6 share a type: placing 6 with 0 and 3 in the slots asks twice.
  db().skillServerTable.UpdateSelectedSkillIdx({0, 3, 1, -1});
  slots.Open(6);
  // The target slot is empty, so the questions come purely from the shared type, not from
  // replacing a skill.
  slots.OnClickSkillSlot(3);
  EXPECT_EQ(PopupTexts(), std::vector<std::string>{UiSkillSlotSettingBoard::ConflictText});
  Answer(true);
  EXPECT_EQ(PopupTexts().size(), 1u) << "the second same-type slot is asked about on its own";
  // Refusing the second question cancels the whole placement. The stored slots stay as they were,
  // while the working copy has already lost skill 0 from the first yes.
  Answer(false);
  EXPECT_EQ(StoredSlots(), (std::vector<int>{0, 3, 1, -1}));
  EXPECT_EQ(slots.selectedSkillIdx(), (std::vector<int>{-1, 3, 1, -1}));
  slots.Close();
  // Reopening reloads the working copy from the stored slots, which undoes that half-finished
  // removal.
  slots.Open(6);
  EXPECT_EQ(slots.selectedSkillIdx(), (std::vector<int>{0, 3, 1, -1}));
  // Answering yes to both stores the placement with both removals.
  slots.OnClickSkillSlot(3);
  Answer(true);
  Answer(true);
  EXPECT_EQ(StoredSlots(), (std::vector<int>{-1, -1, 1, 6}));
}

}  // namespace
}  // namespace mageborn
