/*
 * Checks the main menu's buttons, its folding secondary part and its red dots on a menu where only
 * the stat button is given a screen. Build receives a maker function for that button, which runs
 * when the button is pressed and raises made_; buttons without a maker answer a press with a popup
 * instead. The tests press through Tap and read the outcome from popupObject, PopupTexts() and
 * made_. The dots are driven by changing StatusTable values, with no press involved.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "game/screens/shell/MainTabButtons.h"
#include "game/screens/shell/SubMenu_MoreButton.h"
#include "game/screens/shell/UiMainMenu.h"
#include "game/screens/shell/UiRedDotBase.h"
#include "game/screens/shell/UiSkillPointRedDot.h"
#include "game/screens/shell/UiStatusRedDot.h"
#include "tests/game/screens/ScreensFixture.h"

namespace mageborn {
namespace {

class MainMenuTest : public testing::ScreensFixture {
 protected:
  // The stat button has a screen, a bare node counting how often it is made.
  MainMenuTest()
      : menu_(UiMainMenu::Build(ui(), ui(), {{"능력치", [this](engine::Transform& parent) -> engine::GameObject& {
                                                ++made_;
                                                return engine::UiStyle::Node(parent, "Screen");
                                              }}})) {
    Step();
  }

  engine::GameObject& ButtonOf(std::string_view label) { return menu_.Find(label)->gameObject(); }
  template <typename Dot>
  Dot* DotOf() {
    // The menu keeps its dots by base type, so the cast picks out the wanted kind; the result is
    // null if the menu has none.
    for (UiRedDotBase* d : menu_.redDots) {
      if (auto* dot = dynamic_cast<Dot*>(d)) return dot;
    }
    return nullptr;
  }

  // Declared before menu_ because members are initialised in this order: the counter must be 0
  // before Build receives the function that raises it.
  int made_ = 0;
  UiMainMenu& menu_;
};

TEST_F(MainMenuTest, EveryLabelIsOneButtonsOwnTextAndAnUnbuiltScreenSaysItIsComing) {
  std::vector<std::string> texts;
  // Passing true takes in inactive children, so the labels inside the folded secondary menu are
  // counted as well.
  for (auto* text : ui().gameObject().GetComponentsInChildren<engine::Text>(true)) texts.push_back(text->text);
  for (auto labels :
       {std::vector<std::string_view>(std::begin(UiMainMenu::MainLabels), std::end(UiMainMenu::MainLabels)),
        std::vector<std::string_view>(std::begin(UiMainMenu::SubLabels), std::end(UiMainMenu::SubLabels))}) {
    for (std::string_view label : labels) {
      // Exactly 1 catches both a label that is missing and one that is drawn twice.
      EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string(label)), 1) << label;
      ASSERT_NE(menu_.Find(label), nullptr) << label;
    }
  }
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "더보기"), 1);

  Tap(ButtonOf("가방"));
  EXPECT_EQ(PopupTexts(), std::vector<std::string>{MainTabButtons::UpdateComingText});
  // The first popup is closed so that the next check sees only the message of its own press.
  ClosePopups();
  // Behind the folded secondary menu too, once it is opened.
  Tap(menu_.moreButton->gameObject());
  Tap(ButtonOf("랭킹"));
  EXPECT_EQ(PopupTexts(), std::vector<std::string>{MainTabButtons::UpdateComingText});
}

TEST_F(MainMenuTest, AScreenIsMadeOnceAndShownAgainOnTheNextPress) {
  MainTabButtons* stats = menu_.Find("능력치");
  Tap(stats->gameObject());
  ASSERT_TRUE(stats->popupObject);
  // Hidden by hand, so the second press has something to show again; made_ staying at 1 proves
  // that the maker did not run twice.
  stats->popupObject->SetActive(false);
  Tap(stats->gameObject());
  EXPECT_EQ(made_, 1);
  EXPECT_TRUE(stats->popupObject->activeSelf());
  EXPECT_TRUE(PopupTexts().empty());
}

TEST_F(MainMenuTest, FoldedMenuCarriesItsButtonsDotsOnTheMoreButton) {
  SubMenu_MoreButton& more = *menu_.moreButton;
  auto* text = more.buttonText.get();
  EXPECT_EQ(text->text, "더보기");
  EXPECT_FALSE(more.expandObject->activeSelf());
  // While folded, the buttons inside expandObject are inactive and a dot under them could not be
  // seen, so the dots hang on the more button. Opening hands each one back to its own
  // targetObject, and the next opening depends on that link.
  for (UiRedDotBase* dot : more.redDotBase) EXPECT_EQ(dot->rootObject->transform().parent(), &more.transform());

  Tap(more.gameObject());
  EXPECT_EQ(text->text, "닫기");
  EXPECT_TRUE(more.expandObject->activeSelf());
  ASSERT_EQ(more.redDotBase.size(), 3u);  // missions, passes, mail
  for (UiRedDotBase* dot : more.redDotBase)
    EXPECT_EQ(dot->rootObject->transform().parent(), &dot->targetObject->transform());

  Tap(more.gameObject());
  EXPECT_EQ(text->text, "더보기");
  EXPECT_FALSE(more.expandObject->activeSelf());
}

TEST_F(MainMenuTest, StatAndSkillDotsFollowTheirPoints) {
  StatusTable& status = db().statusTable;
  auto* statDot = DotOf<UiStatusRedDot>();
  auto* skillDot = DotOf<UiSkillPointRedDot>();
  ASSERT_TRUE(statDot && skillDot);
  status.SetLocal(StatusTable::StatPoint, 0);
  status.SetLocal(StatusTable::Memory, 0);
  status.SetLocal(StatusTable::SkillPoint, 0);
  EXPECT_FALSE(statDot->Showing());
  EXPECT_FALSE(skillDot->Showing());
  // Memory and StatPoint each light the stat dot alone, so one is put back to 0 before the other
  // is raised.
  status.SetLocal(StatusTable::Memory, 2);
  EXPECT_TRUE(statDot->Showing());
  status.SetLocal(StatusTable::Memory, 0);
  status.SetLocal(StatusTable::StatPoint, 3);
  EXPECT_TRUE(statDot->Showing());
  status.SetLocal(StatusTable::SkillPoint, 1);
  EXPECT_TRUE(skillDot->Showing());
}

}  // namespace
}  // namespace mageborn
