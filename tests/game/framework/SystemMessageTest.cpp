/*
 * Checks the message log: a fixed pool of rows reused in turn, its collapsed and expanded looks,
 * and the splitting of chat lines into costume and text. The fixture builds a log of five rows
 * under a canvas and steps one frame. SetMessage writes to the row at currentIdx, brings it to the
 * top and moves the index on, wrapping at the end of the pool. The pool keeps its order while the
 * rows' order on screen changes, so the tests look at both.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/CommonString.h"
#include "game/framework/CommonUiContainer.h"
#include "game/framework/SystemMessage.h"
#include "game/framework/UiMessageText.h"

namespace mageborn {
namespace {

class SystemMessageTest : public ::testing::Test {
 protected:
  SystemMessageTest() : engine_(Options()) {
    engine::GameObject& canvas = engine_.scenes().activeScene()->CreateGameObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<CommonUiContainer>();  // the costume thumbnails of chat rows
    log_ = &SystemMessage::Build(canvas.transform(), 5);
    engine_.StepFrames(1);
  }
  static engine::EngineOptions Options() {
    engine::EngineOptions o;
    o.preferencesFile = std::filesystem::temp_directory_path() / "mageborn-syslog-test-prefs.json";
    return o;
  }
  // The rows' texts from the top of the log down.
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    // Reaches the rows' container through a pooled row, since the order of its children is the
    // order on screen and the pool's is not.
    engine::Transform& rows = log_->messagePool.front()->transform().parent()->gameObject().transform();
    for (engine::Transform* row : rows.children())
      out.push_back(row->gameObject().GetComponent<UiMessageText>()->description->text);
    return out;
  }

  engine::Engine engine_;
  SystemMessage* log_ = nullptr;
};

TEST_F(SystemMessageTest, TheSixthMessageReusesTheOldestRowAtTheTop) {
  for (int i = 1; i <= 5; ++i) log_->SetMessage("m" + std::to_string(i));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"m5", "m4", "m3", "m2", "m1"}));
  // Five messages have used rows 0 to 4, so the index is back at 0, the row holding m1.
  EXPECT_EQ(log_->currentIdx, 0);
  log_->SetMessage("m6");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"m6", "m5", "m4", "m3", "m2"}));
  EXPECT_EQ(log_->messagePool[0]->description->text, "m6");
  EXPECT_EQ(log_->currentIdx, 1);
}

// Empty and collapsed it shows nothing; collapsed with lines, the newest one over a faint band;
// expanded, every line on a framed panel that grows with them.
TEST_F(SystemMessageTest, TheLogShowsNothingEmptyAndAPanelExpanded) {
  // Reads the height afresh at each call, so the same expression serves before and after a change.
  auto height = [&] { return engine::RectTransform::Of(*log_->rootObject)->sizeDelta.y; };
  ASSERT_TRUE(log_->mask->enabled());
  EXPECT_FLOAT_EQ(log_->maskImage->color.a, 0.0f);
  EXPECT_FALSE(log_->expandButtonObject->activeSelf());
  const float collapsed = height();

  for (int i = 1; i <= 4; ++i) log_->SetMessage("m" + std::to_string(i));
  EXPECT_TRUE(log_->expandButtonObject->activeSelf());
  EXPECT_GT(log_->maskImage->color.a, 0.0f);
  EXPECT_LT(log_->maskImage->color.a, 0.5f);
  // New lines alone do not make the collapsed log taller; only expanding it does.
  EXPECT_FLOAT_EQ(height(), collapsed);

  log_->OnClickExpandButton();
  EXPECT_FALSE(log_->mask->enabled());
  EXPECT_EQ(log_->expandButton->sprite, log_->shrink);
  EXPECT_GT(log_->maskImage->color.a, 0.8f);
  EXPECT_GT(log_->maskImage->frameWidth, 0.0f);
  // Each row after the first adds 34, so three more add 102.
  EXPECT_FLOAT_EQ(height(), collapsed + 3 * 34);  // four rows where one was
  log_->OnClickExpandButton();
  EXPECT_EQ(log_->expandButton->sprite, log_->expand);
  EXPECT_FLOAT_EQ(height(), collapsed);
}

TEST_F(SystemMessageTest, ChatRowsReadTheCostumeBeforeTheSeparator) {
  UiMessageText& row = *log_->messagePool[0];
  const std::string sep(CommonString::ChatSplitChar);
  struct Case {
    std::string text;
    int costume;
    std::string shown;
    bool iconVisible;
  };
  // One row runs through the cases in order, and what a case leaves behind matters. The last line
  // has nothing after its separator, so the text of the case before it remains; moving the cases
  // would break that expectation. A missing separator or an unknown costume gives -1 and hides the
  // icon.
  const Case cases[] = {
      {"3" + sep + "안녕하세요", 3, "안녕하세요", true},
      {"plain line", -1, "plain line", false},
      {"9" + sep + "no such costume", -1, "no such costume", false},
      {"1" + sep, 1, "no such costume", true},  // one piece: the text stays as it was
  };
  for (const Case& c : cases) {
    row.Initialize(c.text, false);
    EXPECT_EQ(row.shownCostume, c.costume) << c.text;
    EXPECT_EQ(row.description->text, c.shown) << c.text;
    EXPECT_EQ(row.costumeIcon->gameObject().activeSelf(), c.iconVisible) << c.text;
    // The chat writes the players' own words escaped (ChatLineFormat); the row shows its markup.
    EXPECT_TRUE(row.description->richText) << c.text;
  }
  // A system line is shown whole, even with a separator in it. The case before left the icon
  // visible, so Initialize must hide it again.
  row.Initialize("3" + sep + "system", true);
  EXPECT_EQ(row.description->text, "3" + sep + "system");
  EXPECT_FALSE(row.costumeIcon->gameObject().activeSelf());
}

}  // namespace
}  // namespace mageborn
