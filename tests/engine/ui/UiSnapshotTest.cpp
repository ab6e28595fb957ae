/*
 * Checks the snapshot that describes the UI as a player meets it: which texts show, which widgets
 * can be tapped, how a widget is found by its label, and what the JSON dump holds. A test builds
 * widgets, runs a frame so that the scene is up to date, then takes a snapshot and queries it.
 * Widgets are placed in canvas units with y up, while the snapshot reports window pixels with y
 * down, so expected rectangles are flipped against the 720-high screen. The last test stands apart
 * and needs no engine: it checks how text is split into Hangul composition and commit events.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HangulKeystrokes.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSnapshot.h"
#include "tests/engine/ui/UiFixture.h"

namespace mageborn::engine::testing {
namespace {

// Builds labelled widgets the way the snapshot expects them: the image and the control share one
// object, and the caption is a Text on a child.
class UiSnapshotTest : public UiFixture {
 protected:
  Text& Label(Transform& parent, std::string text) {
    RectTransform& rt = Box("Label", {0, 0, 10, 10}, &parent);
    // Stretching replaces the 10x10 box with the parent's whole area, so a label's rectangle in
    // the snapshot equals that of its parent.
    rt.Stretch();
    auto& label = rt.gameObject().AddComponent<Text>();
    label.text = std::move(text);
    return label;
  }
  // The button has no text of its own; the snapshot reports the child label's text as the
  // button's.
  Button& LabelledButton(std::string name, Rect r, std::string text, Transform* parent = nullptr) {
    Image& image = ImageBox(std::move(name), r, parent);
    Label(image.transform(), std::move(text));
    return image.gameObject().AddComponent<Button>();
  }
  UiSnapshot Take() { return UiSnapshot::Take(engine().scenes()); }
  // Keeps the order of the views, so comparing with a list checks the order as well as the
  // content.
  static std::vector<std::string> Texts(const std::vector<const UiWidgetView*>& views) {
    std::vector<std::string> out;
    for (const auto* v : views) out.push_back(v->text);
    return out;
  }
};

TEST_F(UiSnapshotTest, ATapReachesOnlyEnabledWidgetsThatNothingCovers) {
  LabelledButton("Start", {100, 100, 200, 80}, "게임 시작");
  Button& off = LabelledButton("Shop", {400, 100, 200, 80}, "상점");
  off.interactable = false;
  Frame();
  // The disabled Shop button is left out although nothing covers it.
  EXPECT_EQ(Texts(Take().Tappable()), (std::vector<std::string>{"게임 시작"}));
  auto found = Take().FindWidgets("상점", false);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_FALSE(found[0]->enabled);
  EXPECT_FALSE(found[0]->interactable);

  // A popup drawn over the start button: still seen, enabled, but no finger reaches it.
  Image& popup = ImageBox("Popup", {0, 0, 700, 400});
  // Its place is relative to the popup. As a child it is drawn over the popup, so the popup does
  // not count as covering it.
  Button& close = LabelledButton("Close", {500, 300, 100, 60}, "닫기", &popup.transform());
  Frame();
  const UiSnapshot covered = Take();
  found = covered.FindWidgets("게임 시작", false);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(found[0]->enabled);
  EXPECT_FALSE(found[0]->interactable);
  // The cover is named by its path from the canvas down, which tells the reader what to close
  // first.
  EXPECT_EQ(found[0]->coveredBy, "Canvas/Popup");
  EXPECT_TRUE(covered.ShowsText("게임 시작"));
  // Shop is now both disabled and covered, which leaves the popup's own button.
  EXPECT_EQ(Texts(covered.Tappable()), (std::vector<std::string>{"닫기"}));

  // A canvas group that takes interaction away disables what is under it.
  popup.gameObject().AddComponent<CanvasGroup>().interactable = false;
  Frame();
  // The button's own flag is still on; enabled also takes in the groups above it.
  EXPECT_FALSE(Take().FindWidgets("닫기", false)[0]->enabled);
  (void)close;
}

TEST_F(UiSnapshotTest, OnlyWhatAPlayerSeesCounts) {
  Image& panel = ImageBox("Panel", {0, 0, 400, 200});
  panel.gameObject().AddComponent<Mask>();
  Text& inside = Label(panel.transform(), "보이는 글");
  // At x 600 this lies wholly outside the panel's mask, which ends at 400.
  Box("Outside", {600, 0, 100, 50}, &panel.transform()).gameObject().AddComponent<Text>().text = "가려진 글";
  Text& clear = Label(ImageBox("Faded", {0, 300, 100, 50}).transform(), "투명한 글");
  // A clear text colour hides the label even though the image behind it stays opaque.
  clear.color.a = 0;
  Text& hidden = Label(ImageBox("Hidden", {0, 400, 100, 50}).transform(), "꺼진 글");
  // Switching off the label's own object is enough; its parent stays active.
  hidden.gameObject().SetActive(false);
  auto& group = ImageBox("Group", {0, 500, 100, 50}).gameObject().AddComponent<CanvasGroup>();
  Label(group.transform(), "사라진 글");
  // The group's alpha reaches the label beneath it, whose own colour is still opaque.
  group.alpha = 0;
  // The colour tags must not appear in the reported text, so that a search can use the words as
  // they are read.
  Label(ImageBox("Tagged", {500, 500, 300, 50}).transform(), "<color=#ff0000ff>빨간</color> 글");
  Frame();
  // The whole list is compared, so any of the four hidden labels turning up would fail here.
  EXPECT_EQ(Take().VisibleTexts(), (std::vector<std::string>{"보이는 글", "빨간 글"}));

  // Rectangles read like a screenshot: top-left origin, y down, on the 1280x720 screen.
  const auto views = Take().items();
  const auto it = std::find_if(views.begin(), views.end(), [](const UiWidgetView& v) { return v.text == "보이는 글"; });
  ASSERT_NE(it, views.end());
  // The panel spans canvas y 0 to 200, so its top edge is at window y 720 - 200 = 520.
  EXPECT_EQ(it->rect, (Rect{0, 520, 400, 200}));
  EXPECT_EQ(it->path, "Canvas/Panel/Label");
  (void)inside;
}

TEST_F(UiSnapshotTest, ALabelMatchesExactlyBeforeItMatchesInPart) {
  LabelledButton("A", {0, 0, 200, 80}, "확인");
  LabelledButton("B", {300, 0, 200, 80}, "확인 취소");
  LabelledButton("C", {600, 0, 200, 80}, "취소");
  Frame();
  const UiSnapshot shot = Take();
  // The second button contains this word too, but one exact match shuts out the partial ones.
  EXPECT_EQ(Texts(shot.FindWidgets("확인", true)), (std::vector<std::string>{"확인"}));
  EXPECT_EQ(Texts(shot.FindWidgets("취소", true)), (std::vector<std::string>{"취소"}));
  // No label equals this, so the search falls back to labels that contain it, and just the second
  // one does.
  EXPECT_EQ(Texts(shot.FindWidgets("인 취", true)), (std::vector<std::string>{"확인 취소"}));
  // Two labels contain this and none equals it, so both come back instead of one being picked.
  EXPECT_EQ(shot.FindWidgets("소", true).size(), 2u);  // ambiguous: the caller names the candidates
  EXPECT_TRUE(shot.FindWidgets("없음", true).empty());
}

TEST_F(UiSnapshotTest, ANearbyTextTellsAlikeWidgetsApart) {
  // Rows of a list, each with its name and an upgrade button of the same label.
  RectTransform& list = Box("List", {0, 0, 800, 400});
  for (int i = 0; i < 3; ++i) {
    const char* names[] = {"체력", "마력", "5초당 체력 회복"};
    // The rows sit at canvas y 300, 200 and 100, all 90 high, so their window tops are 720 - 390 =
    // 330, then 430 and 530.
    RectTransform& row = Box("Row", {0, 300.0f - 100.0f * static_cast<float>(i), 800, 90}, &list.transform());
    Label(Box("Name", {0, 0, 300, 90}, &row.transform()).transform(), names[i]);
    LabelledButton("UpgradeButton", {600, 0, 200, 90}, "업그레이드", &row.transform());
  }
  Frame();
  const UiSnapshot shot = Take();
  EXPECT_EQ(shot.FindWidgets("업그레이드", true).size(), 3u);
  // Turns the single match into its row number, or -1 when there is none or more than one. The
  // first row's button gives (330 - 320) / 100 = 0.1, cut to 0; the third gives 2.1, cut to 2.
  auto rowOf = [&](std::string_view near) {
    const auto found = shot.FindWidgets("업그레이드", true, near);
    return found.size() == 1 ? static_cast<int>((found[0]->rect.y - 320) / 100) : -1;
  };
  // The third row's name contains this word as well, so without the preference for exact names two
  // buttons would match and the result would be -1.
  EXPECT_EQ(rowOf("체력"), 0);  // the exact name wins over the row that only contains it
  EXPECT_EQ(rowOf("마력"), 1);
  EXPECT_EQ(rowOf("회복"), 2);                                           // no exact name: the one that contains it
  EXPECT_TRUE(shot.FindWidgets("업그레이드", true, "없는 줄").empty());  // nothing beside: none is kept
}

TEST_F(UiSnapshotTest, TheDumpCarriesKindTextRectStateAndValues) {
  Image& box = ImageBox("Terms", {0, 0, 300, 60});
  Label(box.transform(), "동의");
  box.gameObject().AddComponent<Toggle>().SetIsOn(true);
  Image& fieldBox = ImageBox("Name", {0, 100, 300, 60});
  auto& field = fieldBox.gameObject().AddComponent<InputField>();
  field.textComponent = &Label(fieldBox.transform(), "");
  field.SetText("마법사");
  Frame();
  // Parsing the dump also proves that it is well-formed JSON, Korean text included.
  const auto doc = nlohmann::json::parse(Take().ToJson());
  EXPECT_EQ(doc["screen"], nlohmann::json::array({1280, 720}));
  const auto& widgets = doc["widgets"];
  // Gives the first widget of that kind, which is enough as the scene has one of each kind looked
  // up. A null value stands for no match, so a missing widget fails the checks below.
  auto find = [&](const std::string& kind) {
    for (const auto& w : widgets) {
      if (w["kind"] == kind) return w;
    }
    return nlohmann::json();
  };
  const auto toggle = find("Toggle");
  EXPECT_EQ(toggle["text"], "동의");
  EXPECT_EQ(toggle["value"], "on");
  // The box spans canvas y 0 to 60, so its window top is 720 - 60 = 660.
  EXPECT_EQ(toggle["rect"], nlohmann::json::array({0, 660, 300, 60}));
  EXPECT_EQ(toggle["enabled"], true);
  EXPECT_EQ(toggle["interactable"], true);
  EXPECT_EQ(toggle["path"], "Canvas/Terms");
  // The field's content is found under value, as the toggle's state is.
  EXPECT_EQ(find("InputField")["value"], "마법사");
}

TEST(HangulKeystrokes, SyllablesGrowInTheCompositionAndAreThenCommitted) {
  using E = HangulKeystrokes::Event;
  // An event is a flag, true for committed text, and the text. A composing event carries the whole
  // syllable so far, not just the letter added, and a finished syllable is committed before the
  // next character starts. The Latin letter has nothing to compose and is committed at once.
  EXPECT_EQ(HangulKeystrokes::For("한a가"), (std::vector<E>{
                                                {false, "ㅎ"},
                                                {false, "하"},
                                                {false, "한"},
                                                {true, "한"},
                                                {true, "a"},
                                                {false, "ㄱ"},
                                                {false, "가"},
                                                {true, "가"},
                                            }));
  // The doubled initial and the compound vowel each arrive in one step, so no syllable with half
  // the vowel appears between them.
  EXPECT_EQ(HangulKeystrokes::For("꿹"), (std::vector<E>{{false, "ㄲ"}, {false, "꿰"}, {false, "꿹"}, {true, "꿹"}}));
  EXPECT_TRUE(HangulKeystrokes::For("").empty());
}

}  // namespace
}  // namespace mageborn::engine::testing
