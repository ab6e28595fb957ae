/*
 * Plays the story dialog and the guide's one-time descriptions, including those that the mode
 * entries trigger. Both live in the persistent scene: the fixture installs the guide for each
 * test, while the dialog is installed on request with the lines a test needs. A tap on the
 * dialog's root completes a line still being typed, or moves on if it is complete. The guide marks
 * what it has shown in UserInfoTable, and a marked description is not shown again.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/player/UserInfoTable.h"
#include "game/modes/UiBossContentsBoard.h"
#include "game/modes/UiContentsEnterPopup.h"
#include "game/screens/shell/DialogManager.h"
#include "game/screens/shell/UiManagerDescription.h"
#include "tests/game/screens/ScreensFixture.h"

namespace mageborn::testing {
namespace {

class StoryDialogTest : public ScreensFixture {
 protected:
  StoryDialogTest() {
    guide = &UiManagerDescription::Install(engine().scenes().persistentScene());
    Step();
  }
  // Takes the full story by default; a test that follows single lines passes its own short list.
  void InstallDialog(std::vector<DialogInfo> story = DialogManager::Story()) {
    dialog = &DialogManager::Install(engine().scenes().persistentScene(), std::move(story));
    Step();
  }
  DialogManager* dialog = nullptr;
  UiManagerDescription* guide = nullptr;
};

TEST_F(StoryDialogTest, LinesTypeOutATapFinishesOneTheNextMovesOnAndTheLastCloses) {
  InstallDialog({{DialogCharcterType::BeforeZelph, "가나다라마"},
                 {DialogCharcterType::Manager, "둘째 줄"},
                 {DialogCharcterType::CurrentZelph, "끝"}});
  dialog->StartDialog();
  Step(3);  // a few characters in, whole syllables only
  const std::string partial = dialog->firstView->dialogText->text;
  EXPECT_FALSE(partial.empty());
  EXPECT_LT(partial.size(), std::string("가나다라마").size());
  // A Hangul syllable takes 3 bytes in UTF-8, so a length that does not divide by 3 would mean a
  // character cut in half. The whole line is 5 syllables, or 15 bytes.
  EXPECT_EQ(partial.size() % 3, 0u);
  EXPECT_EQ(dialog->firstView->nameText->text, "마왕 젤프");

  Tap(*dialog->rootObject);
  EXPECT_EQ(dialog->firstView->dialogText->text, "가나다라마");
  // The index already points at the next line while the first is still on screen.
  EXPECT_EQ(dialog->currentDialogIdx, 1);
  Tap(*dialog->rootObject);
  // The speaker decides the view: the first line's speaker uses firstView, the manager uses
  // secondView, and only one of the two is active.
  EXPECT_TRUE(dialog->secondView->gameObject().activeSelf());
  EXPECT_FALSE(dialog->firstView->gameObject().activeSelf());
  EXPECT_EQ(dialog->secondView->nameText->text, "관리인 도비");
  Wait(1);  // typed to its end by itself
  EXPECT_EQ(dialog->secondView->dialogText->text, "둘째 줄");
  Tap(*dialog->rootObject);
  Wait(1);
  // The last line, though fully typed, stays up until it is tapped.
  EXPECT_TRUE(dialog->IsPlaying());
  Tap(*dialog->rootObject);
  EXPECT_FALSE(dialog->IsPlaying());
}

TEST_F(StoryDialogTest, TheStoryIsOurTenLines) {
  EXPECT_EQ(DialogManager::Story().size(), 10u);
  InstallDialog();
  dialog->StartDialog();
  // A line needs at most two taps, one to complete it and one to move on, so 20 taps are enough
  // for ten lines and the loop cannot run forever.
  for (int i = 0; i < 20 && dialog->IsPlaying(); ++i) Tap(*dialog->rootObject);
  EXPECT_FALSE(dialog->IsPlaying());
}

TEST_F(StoryDialogTest, ADescriptionShowsOncePerAccountAndIsStoredAtOnce) {
  guide->SetManagerDescription(ManagerDescriptionType::skillBoardDescription);
  EXPECT_TRUE(guide->IsShowing());
  // The skip button is locked while the text is typing, so a description cannot be dismissed
  // before it is complete.
  EXPECT_FALSE(guide->skipButton->interactable);
  Wait(2);
  EXPECT_EQ(guide->descriptionText->text, "이곳에서는 스킬을 배우고, 레벨업할 수 있습니다.");
  EXPECT_TRUE(guide->skipButton->interactable);
  Tap(guide->skipButton->gameObject());
  EXPECT_FALSE(guide->IsShowing());

  guide->SetManagerDescription(ManagerDescriptionType::skillBoardDescription);
  EXPECT_FALSE(guide->IsShowing());
  guide->SetManagerDescription(ManagerDescriptionType::statusDescription);
  EXPECT_TRUE(guide->IsShowing());
  // Each description has its own bit, and the bits are summed in one float: 128 + 1024 = 1152, so
  // the second description did not overwrite the first.
  EXPECT_EQ(db().userInfoTable.Value(UserInfoTable::managerDescriptionFlags), 128.f + 1024.f);
  EXPECT_TRUE(UiManagerDescription::Shown(ManagerDescriptionType::skillBoardDescription));
  EXPECT_FALSE(UiManagerDescription::Shown(ManagerDescriptionType::blackDragon));
}

// The entries of the bonus dungeon and the tower explain themselves the first time each opens;
// the boss raid's entry has its own board, which explains the raid on its first opening.
TEST_F(StoryDialogTest, ModeEntriesExplainThemselvesOnce) {
  UiContentsEnterPopup& popup = UiContentsEnterPopup::Build(ui());
  Step();
  // The raid stays silent in this popup, and the bonus dungeon comes twice in a row to show that
  // only its first opening explains.
  const std::pair<ContentsType, bool> opens[] = {{ContentsType::SingleRaid, false},
                                                 {ContentsType::BonusDefense, true},
                                                 {ContentsType::BonusDefense, false},
                                                 {ContentsType::InfiniteTower, true}};
  for (const auto& [type, explains] : opens) {
    popup.Initialize(type);
    Step();
    EXPECT_EQ(guide->IsShowing(), explains) << static_cast<int>(type);
    // Called on silent rounds as well, so that each round starts with the guide hidden.
    guide->OnClickSkipButton();
  }
  EXPECT_TRUE(UiManagerDescription::Shown(ManagerDescriptionType::bonusDungeonDescription));
  EXPECT_TRUE(UiManagerDescription::Shown(ManagerDescriptionType::infinityTowerDescription));

  UiBossContentsBoard& bosses = UiBossContentsBoard::Build(ui());
  Step();
  EXPECT_FALSE(guide->IsShowing()) << "a board made hidden says nothing yet";
  for (bool explains : {true, false}) {
    bosses.Open();
    Step();
    EXPECT_EQ(guide->IsShowing(), explains);
    guide->OnClickSkipButton();
    // Hidden again, so that the second round is a real reopening.
    bosses.rootObject->SetActive(false);
  }
  EXPECT_TRUE(UiManagerDescription::Shown(ManagerDescriptionType::bossContentsDescription));
}

}  // namespace
}  // namespace mageborn::testing
