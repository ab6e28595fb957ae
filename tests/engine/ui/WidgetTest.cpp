/*
 * Drives UI widgets with simulated pointer, wheel, keyboard and IME input and checks the state,
 * events and layout that result. Each test sets up its widgets, runs a frame so they take their
 * places, then sends input and lets more frames pass before it checks. Widget boxes and pointer
 * positions share one coordinate space in which y grows upwards, and timed checks count frames of
 * 1/60 s. Event handlers record what they hear, so the order and number of notifications are
 * tested as well as the final values.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiAnimator.h"
#include "tests/engine/ui/UiFixture.h"

namespace mageborn::engine::testing {
namespace {

using WidgetTest = UiFixture;

TEST_F(WidgetTest, ToggleGroupKeepsExactlyOneOn) {
  RectTransform& tabs = Box("tabs", {0, 0, 600, 100});
  auto& group = tabs.gameObject().AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    // The tabs stand side by side, 200 units wide, so x = 300 falls in the middle of the second
    // one.
    Image& img = ImageBox("tab" + std::to_string(i), {200.0f * static_cast<float>(i), 0, 200, 100}, &tabs.transform());
    auto& t = img.gameObject().AddComponent<Toggle>();
    t.Own(t.onValueChanged.Subscribe(
        [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); }));
    t.SetGroup(&group);
    toggles.push_back(&t);
  }
  toggles[0]->SetIsOn(true);
  Frame();
  // Drops what was heard while the toggles joined the group and the first was switched on, so the
  // list below holds the tap's events alone.
  changes.clear();

  Tap({300, 50});
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_EQ(group.activeToggle(), toggles[1]);
  // The toggle that loses its place reports before the one that takes it, so a listener to "1+"
  // can rely on "0-" having been sent.
  EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+"}));

  Tap({300, 50});  // pressing the one that is on cannot leave the group empty
  EXPECT_TRUE(toggles[1]->isOn());
  group.allowSwitchOff = true;
  Tap({300, 50});
  EXPECT_EQ(group.activeToggle(), nullptr);

  // A lone toggle just flips, and its checkmark follows.
  Image& box = ImageBox("sound", {0, 200, 80, 80});
  GameObject& mark = scene().CreateGameObject("check", &box.transform());
  auto& lone = box.gameObject().AddComponent<Toggle>();
  lone.checkmark = &mark;
  // The checkmark has to follow the state even when listeners are not told, so a silent set hides
  // it too.
  lone.SetIsOnWithoutNotify(false);
  EXPECT_FALSE(mark.activeSelf());
  Tap({40, 240});
  EXPECT_TRUE(lone.isOn());
  EXPECT_TRUE(mark.activeSelf());
}

TEST_F(WidgetTest, SliderFollowsPressAndDragAndClampsToItsRange) {
  Image& track = ImageBox("track", {100, 100, 400, 40});
  auto& slider = track.gameObject().AddComponent<Slider>();
  slider.minValue = 0;
  slider.maxValue = 10;
  // The fill is a child stretched over the track; the slider shows its value by moving the fill's
  // right anchor, so 10 of 10 gives anchorMax.x = 1.
  GameObject& fillObject = scene().CreateGameObject("fill", &track.transform());
  auto& fill = fillObject.AddComponent<RectTransform>();
  fill.Stretch();
  slider.fillRect = &fill;
  std::vector<float> heard;
  slider.Own(slider.onValueChanged.Subscribe([&](float v) { heard.push_back(v); }));
  Frame();

  // The track runs from x = 100 to 500, so this press gives (200 - 100) / 400 = 0.25 of the range
  // 0 to 10. The press itself sets the value, before any drag.
  Down({200, 120});  // a quarter along the track
  EXPECT_NEAR(slider.value(), 2.5f, 1e-3f);
  Move({400, 125});
  EXPECT_NEAR(slider.value(), 7.5f, 1e-3f);
  Move({900, 125});  // far past the end
  EXPECT_FLOAT_EQ(slider.value(), 10);
  Up({900, 125});
  // One event each for the press and the two moves; the release at the same spot changes nothing
  // and sends none.
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_FLOAT_EQ(fill.anchorMax.x, 1.0f);

  slider.wholeNumbers = true;
  // (265 - 100) / 400 * 10 = 4.125 before rounding.
  Tap({265, 120});  // 4.125 rounds to 4
  EXPECT_FLOAT_EQ(slider.value(), 4);
  // Anchors turn into a new rect when the layout is rebuilt: 4 of 10 on a track 400 wide makes the
  // fill 160 wide, so it follows the rounded value and not 4.125.
  canvas().RebuildLayout();
  EXPECT_NEAR(fill.rect().width, 160, 1e-3f);
}

// A view 400 high over content 1000 high. The content hangs from the view's top edge, so its
// anchored y is the distance scrolled: 0 at the top and 1000 - 400 = 600 at the bottom. The
// normalized position runs the other way, from 1 at the top to 0 at the bottom.
class ScrollTest : public UiFixture {
 protected:
  ScrollTest() {
    RectTransform& view = Box("view", {0, 0, 300, 400});
    view.gameObject().AddComponent<Image>();
    scroll = &view.gameObject().AddComponent<ScrollRect>();
    GameObject& c = scene().CreateGameObject("content", &view.transform());
    content = &c.AddComponent<RectTransform>();
    // Anchors and pivot on the top edge make anchoredPosition.y read 0 at the top; with another
    // pivot the numbers in the test would shift.
    content->SetAnchors({0, 1}, {1, 1});
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 1000};
    scroll->content = content;
    Frame();
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollTest, DragAndWheelStayInsideTheEnds) {
  Drag({150, 300}, {150, 100});  // pulling down at the top shows nothing above
  Frames(30);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);

  // The pointer rises 300 units and the content rises with it, which brings lower content into
  // view.
  Drag({150, 50}, {150, 350}, 6);
  EXPECT_NEAR(content->anchoredPosition.y, 300, 1.0f);
  Frames(120);  // the flick coasts, slows and stops at the bottom end at most
  EXPECT_GT(content->anchoredPosition.y, 300);
  EXPECT_LE(content->anchoredPosition.y, 600);
  EXPECT_EQ(scroll->velocity(), Vec2{});

  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 600);
  // The pointer is placed over the view in the same frame as the wheel turn. A negative turn
  // scrolls towards the bottom, where the content already rests, so even 20 notches leave it at
  // 600.
  Frame([&](Input& in) {
    in.OnPointerMove(Input::kMousePointerId, ToScreen({150, 200}));
    in.OnWheel(-20);
  });
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 600);
  Frame([&](Input& in) { in.OnWheel(2); });
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 600 - 2 * scroll->scrollSensitivity);

  // Content that shrinks below the view springs back to the top.
  content->sizeDelta.y = 200;
  // A single frame is enough: the position is back at exactly 0 with no time given for easing.
  Frame();
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
}

// A focusable field with a stretched label inside it. The helpers play the part of the platform's
// IME and keyboard, each sending its input inside a frame. `changes` holds the full text after
// each reported change, and `submitted` the last text sent with Return.
class InputFieldTest : public UiFixture {
 protected:
  InputFieldTest() {
    Image& box = ImageBox("name", {100, 100, 400, 60});
    field = &box.gameObject().AddComponent<InputField>();
    GameObject& label = scene().CreateGameObject("label", &box.transform());
    label.AddComponent<RectTransform>().Stretch(10, 0, 10, 0);
    field->textComponent = &label.AddComponent<Text>();
    field->Own(field->onValueChanged.Subscribe([this](const std::string& s) { changes.push_back(s); }));
    field->Own(field->onSubmit.Subscribe([this](const std::string& s) { submitted = s; }));
    Frame();
  }
  void Compose(const std::string& partial) {
    // The composition's cursor is given in bytes and put at the end of the partial text.
    Frame([&](Input& in) { in.OnComposition(partial, static_cast<int>(partial.size())); });
  }
  void Commit(const std::string& text) {
    Frame([&](Input& in) {
      // The composition is cleared before the text arrives, in the same frame, so the syllable is
      // not shown twice, once as composed and once as committed.
      in.OnComposition("", 0);
      in.OnText(text);
    });
  }
  // Press and release fall in separate frames, short enough that the held-key repeat does not
  // start. The method hides the enum of the same name, hence engine::Key here; in Key::Left the
  // lookup before :: skips functions and finds the enum.
  void Key(engine::Key key) {
    Frame([&](Input& in) { in.OnKey(key, true); });
    Frame([&](Input& in) { in.OnKey(key, false); });
  }
  InputField* field = nullptr;
  std::vector<std::string> changes;
  std::string submitted;
};

TEST_F(InputFieldTest, HangulIsComposedUnderlinedThenCommitted) {
  EXPECT_FALSE(input().textInputActive());
  Tap({200, 130});
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(input().textInputActive());

  // The IME builds 마 from its jamo; nothing is in the text until it commits.
  Compose("ㅁ");
  Compose("마");
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(field->displayText(), "마");
  Frame();
  auto* label = field->textComponent.get();
  EXPECT_EQ(label->text, "마");
  // Underline bounds are byte offsets into the label's text, while the caret below counts
  // characters.
  EXPECT_EQ(label->underlineBegin, 0u);
  EXPECT_EQ(label->underlineEnd, 3u);  // one syllable is three bytes
  EXPECT_FALSE(label->richText);

  Commit("마");
  Compose("버");
  Commit("법");
  EXPECT_EQ(field->text(), "마법");
  // Two syllables are six bytes, yet the caret stands at 2.
  EXPECT_EQ(field->caret(), 2u);
  // Composing reports nothing; each commit reports the whole text once.
  EXPECT_EQ(changes, (std::vector<std::string>{"마", "마법"}));

  // Caret keys move by characters; a composition goes in at the caret.
  Key(Key::Left);
  Compose("의");
  EXPECT_EQ(field->displayText(), "마의법");
  Commit("의");
  EXPECT_EQ(field->text(), "마의법");
  Key(Key::Backspace);
  EXPECT_EQ(field->text(), "마법");

  Key(Key::Home);
  Key(Key::Delete);
  EXPECT_EQ(field->text(), "법");
  Key(Key::End);
  Commit("사");
  EXPECT_EQ(field->text(), "법사");

  // A held Backspace repeats after a pause.
  Commit("의마법사");
  EXPECT_EQ(field->text(), "법사의마법사");
  // The press erases one character at once; the 26 frames after it last 0.43 s, just short of the
  // first repeat.
  Frame([&](Input& in) { in.OnKey(Key::Backspace, true); });
  EXPECT_EQ(field->text(), "법사의마법");
  Frames(26);  // under the pause
  EXPECT_EQ(field->text(), "법사의마법");
  Frames(9);  // 0.58 s held: repeats at 0.45, 0.50 and 0.55 s
  EXPECT_EQ(field->text(), "법사");
  Frame([&](Input& in) { in.OnKey(Key::Backspace, false); });
  Frames(10);
  EXPECT_EQ(field->text(), "법사");

  // Return both submits the text and ends the editing, which also switches text input off.
  Key(Key::Return);
  EXPECT_EQ(submitted, "법사");
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(input().textInputActive());
}

TEST_F(InputFieldTest, LimitCountsCharactersAndValidatorAndControlBytesFilter) {
  field->characterLimit = 4;
  // Focuses the field from code, with no tap, and it keeps that focus until the tap near the end
  // of the test.
  field->ActivateInputField();
  Commit("마법사");
  Commit("ab");  // only one fits
  EXPECT_EQ(field->text(), "마법사a");
  // With four characters in place a composed syllable is dropped on commit, and nothing already
  // typed is pushed out.
  Compose("님");
  Commit("님");
  EXPECT_EQ(field->text(), "마법사a");

  field->SetText("");
  field->validator = InputField::NoSpaces;
  // The space, the newline and the tab all go, and the three letters fit the limit of 4, which is
  // still in force.
  Commit("a b\n\tc");
  EXPECT_EQ(field->text(), "abc");

  // Code that sets the text cannot pass the limit or slip in broken bytes either.
  field->SetText("가나다라마바");
  EXPECT_EQ(field->text(), "가나다라");
  // The last two bytes begin a three-byte character that is cut short. Each becomes U+FFFD, itself
  // three bytes long, so the text holds three characters in seven bytes.
  field->SetText(std::string("a\xEA\xB0", 3));
  EXPECT_EQ(field->text(), "a\xEF\xBF\xBD\xEF\xBF\xBD");  // each broken byte

  // A syllable still being composed when focus moves away is kept.
  field->SetText("");
  Compose("한");
  // The tap lands outside the field's box, and no commit is sent: losing focus must itself turn
  // the composition into text.
  Tap({900, 600});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(field->text(), "한");
}

TEST_F(WidgetTest, AnimatorPopsInOnUnscaledTimeAndHidesAfterFadingOut) {
  Image& popup = ImageBox("popup", {400, 200, 480, 320});
  auto& animator = popup.gameObject().AddComponent<UiAnimator>();
  animator.Add("open", {UiAnimation::Kind::PopIn, 0.25f});
  animator.Add("close", {UiAnimation::Kind::FadeOut, 0.2f});
  std::vector<std::string> finished;
  animator.Own(animator.onFinished.Subscribe([&](const std::string& n) { finished.push_back(n); }));
  Frame();
  engine().time().SetTimeScale(0);  // the game is paused behind the popup

  // The first pose is applied inside SetTrigger, before a frame runs, so the popup does not flash
  // at full size.
  animator.SetTrigger("open");
  auto* group = popup.GetComponent<CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_LT(popup.transform().localScale().x, 0.7f);
  // 8 frames are 0.13 s of the 0.25 s; 16 frames are 0.27 s, past the end, where scale and alpha
  // must land on exactly 1.
  Frames(8);
  EXPECT_GT(popup.transform().localScale().x, 1.0f);  // overshoot
  Frames(8);
  EXPECT_FLOAT_EQ(popup.transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_EQ(finished, std::vector<std::string>{"open"});

  animator.SetTrigger("nothing");  // unknown names change nothing
  EXPECT_FALSE(animator.playing());

  animator.SetTrigger("close");
  // 6 frames are half of the 0.2 s fade, with the object still active. 14 frames are past its end,
  // and then the object is deactivated.
  Frames(6);
  EXPECT_TRUE(popup.gameObject().activeSelf());
  EXPECT_LT(group->alpha, 0.5f);
  Frames(8);
  EXPECT_FALSE(popup.gameObject().activeSelf());
  EXPECT_EQ(finished.back(), "close");

  // A slide comes in from its offset and ends exactly where the layout put it.
  auto& rt = *popup.GetComponent<RectTransform>();
  const Vec2 rest = rt.anchoredPosition;
  animator.Add("enter", {UiAnimation::Kind::SlideIn, 0.3f, {0, -200}});
  // The fade left the object inactive, so it is switched on again before the slide.
  popup.gameObject().SetActive(true);
  animator.SetTrigger("enter");
  EXPECT_FLOAT_EQ(rt.anchoredPosition.y, rest.y - 200);
  Frames(5);
  EXPECT_GT(rt.anchoredPosition.y, rest.y - 200);
  EXPECT_LT(rt.anchoredPosition.y, rest.y);
  Frames(20);
  EXPECT_EQ(rt.anchoredPosition, rest);
  // Sliding out and staying visible, then in again, comes back to the same place.
  animator.Add("leave", {UiAnimation::Kind::SlideOut, 0.3f, {300, 0}, false});
  animator.SetTrigger("leave");
  Frames(25);
  EXPECT_EQ(rt.anchoredPosition, rest + Vec2(300, 0));
  // The slide must aim at the remembered resting place. If it took the current position as its
  // goal, it would end 300 units too far right.
  animator.SetTrigger("enter");
  Frames(25);
  EXPECT_EQ(rt.anchoredPosition, rest);
}

}  // namespace
}  // namespace mageborn::engine::testing
