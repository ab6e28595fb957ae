#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace mageborn::engine::testing {
namespace {

class EventSystemTest : public UiFixture {
 protected:
  std::string TopAt(Vec2 canvasPoint) {
    canvas().RebuildLayout();
    auto hit = events().Raycast(ToScreen(canvasPoint));
    return hit.graphic != nullptr ? hit.graphic->gameObject().name() : "";
  }
  Button& MakeButton(std::string name, Rect r, int& clicks, Transform* parent = nullptr) {
    Image& image = ImageBox(std::move(name), r, parent);
    auto& button = image.gameObject().AddComponent<Button>();
    button.Own(button.onClick.Subscribe([&clicks] { ++clicks; }));
    return button;
  }
};

TEST_F(EventSystemTest, HitsTheTopmostRaycastTargetThroughMasksGroupsAndCanvases) {
  Image& back = ImageBox("back", {0, 0, 400, 400});
  Image& front = ImageBox("front", {100, 100, 100, 100});
  EXPECT_EQ(TopAt({150, 150}), "front");  // later sibling draws on top
  EXPECT_EQ(TopAt({50, 50}), "back");
  front.transform().SetAsFirstSibling();
  EXPECT_EQ(TopAt({150, 150}), "back");
  front.transform().SetAsLastSibling();

  front.raycastTarget = false;  // a label over a button lets the press through
  EXPECT_EQ(TopAt({150, 150}), "back");
  front.raycastTarget = true;

  // A child outside its mask's rect is neither drawn nor hit.
  Image& child = ImageBox("child", {0, 0, 300, 300}, &front.transform());
  EXPECT_EQ(TopAt({250, 250}), "child");
  auto& mask = front.gameObject().AddComponent<Mask>();
  EXPECT_EQ(TopAt({250, 250}), "back");
  EXPECT_EQ(TopAt({150, 150}), "child");
  scene().Destroy(mask);  // gone at once for the pointer, though freed at the frame's end
  EXPECT_EQ(TopAt({250, 250}), "child");
  Frame();
  front.gameObject().AddComponent<Mask>();
  EXPECT_EQ(TopAt({250, 250}), "back");

  // A canvas group that does not block raycasts hides its whole subtree from the pointer.
  auto& group = front.gameObject().AddComponent<CanvasGroup>();
  group.blocksRaycasts = false;
  EXPECT_EQ(TopAt({150, 150}), "back");
  group.blocksRaycasts = true;
  child.gameObject().SetActive(false);
  EXPECT_EQ(TopAt({150, 150}), "front");

  // A canvas with a higher sort order is above all of this one, whatever the sibling order.
  GameObject& popupRoot = scene().CreateGameObject("PopupCanvas");
  popupRoot.transform().SetAsFirstSibling();
  auto& popupCanvas = popupRoot.AddComponent<Canvas>();
  popupCanvas.sortOrder = 10;
  ImageBox("popup", {120, 120, 10, 10}, &popupRoot.transform());
  EXPECT_EQ(TopAt({125, 125}), "popup");
  popupCanvas.sortOrder = -10;
  EXPECT_EQ(TopAt({125, 125}), "front");
  (void)back;
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameButton) {
  int aClicks = 0, bClicks = 0;
  Button& a = MakeButton("a", {0, 0, 100, 100}, aClicks);
  MakeButton("b", {200, 0, 100, 100}, bClicks);
  Frame();

  Tap({50, 50});
  EXPECT_EQ(aClicks, 1);

  Down({50, 50});
  EXPECT_TRUE(a.isPressed());
  Move({250, 50});
  Up({250, 50});  // pressed on a, released on b: nobody clicks
  EXPECT_EQ(aClicks, 1);
  EXPECT_EQ(bClicks, 0);
  EXPECT_FALSE(a.isPressed());

  Down({50, 50});
  Move({150, 50});  // leaves and comes back before lifting: still a click
  Move({60, 60});
  Up({60, 60});
  EXPECT_EQ(aClicks, 2);

  a.interactable = false;
  Tap({50, 50});
  EXPECT_EQ(aClicks, 2);
  a.interactable = true;
  // Down and up within one frame (a quick tap between frames) is a click too.
  Frame([&](Input& in) {
    in.OnPointerDown(3, ToScreen({50, 50}));
    in.OnPointerUp(3, ToScreen({50, 50}));
  });
  EXPECT_EQ(aClicks, 3);
}

TEST_F(EventSystemTest, MouseHoverHighlightsAndPressTintsTheButton) {
  int clicks = 0;
  Button& b = MakeButton("b", {0, 0, 100, 100}, clicks);
  Image& image = *b.GetComponent<Image>();
  Frame();
  auto mouse = [&](Vec2 at) { Frame([&](Input& in) { in.OnPointerMove(Input::kMousePointerId, ToScreen(at)); }); };
  mouse({50, 50});
  Frames(10);  // resting on it, the mouse still hovers
  EXPECT_TRUE(b.isHovered());
  EXPECT_NEAR(image.stateTint.r, b.colors.highlighted.r, 1e-3f);
  Frame([&](Input& in) { in.OnPointerDown(Input::kMousePointerId, ToScreen({50, 50})); });
  Frames(10);
  EXPECT_NEAR(image.stateTint.r, b.colors.pressed.r, 1e-3f);
  EXPECT_LT(b.transform().localScale().x, 1.0f);
  Frame([&](Input& in) { in.OnPointerUp(Input::kMousePointerId, ToScreen({50, 50})); });
  mouse({300, 300});
  Frames(10);
  EXPECT_FALSE(b.isHovered());
  EXPECT_EQ(image.stateTint, b.colors.normal);
  EXPECT_FLOAT_EQ(b.transform().localScale().x, 1.0f);
  EXPECT_EQ(clicks, 1);
}

// A pad of touch regions: the region under a held finger is the direction.
class PadRegion : public Component, public PointerEnterHandler, public PointerDownHandler, public PointerUpHandler {
 public:
  PadRegion(std::string& held, std::string name) : held_(held), name_(std::move(name)) {}
  void OnPointerEnter(const PointerEventData& e) override {
    if (e.pressed) held_ = name_;
  }
  void OnPointerDown(const PointerEventData&) override { held_ = name_; }
  void OnPointerUp(const PointerEventData&) override { held_.clear(); }

 private:
  std::string& held_;
  std::string name_;
};

TEST_F(EventSystemTest, AFingerSlidingAcrossPadRegionsIsFollowed) {
  std::string held;
  for (auto [name, x] : {std::pair{"left", 0.0f}, std::pair{"right", 100.0f}}) {
    ImageBox(name, {x, 0, 100, 100}).gameObject().AddComponent<PadRegion>(held, name);
  }
  Frame();
  Frame([&](Input& in) { in.OnPointerMove(Input::kMousePointerId, ToScreen({150, 50})); });
  EXPECT_EQ(held, "");  // hovering is not pressing
  Down({50, 50}, 3);
  EXPECT_EQ(held, "left");
  Move({150, 50}, 3);
  EXPECT_EQ(held, "right");
  Up({150, 50}, 3);  // the release goes to where the press began, which ends the touch
  EXPECT_EQ(held, "");
}

TEST_F(EventSystemTest, TwoFingersHoldTwoButtonsAtOnce) {
  int padClicks = 0, skillClicks = 0;
  Button& pad = MakeButton("pad", {40, 40, 200, 200}, padClicks);
  Button& skill = MakeButton("skill", {1100, 40, 120, 120}, skillClicks);
  int padDowns = 0;
  pad.Own(pad.onPointerDown.Subscribe([&] { ++padDowns; }));
  Frame();
  Down({100, 100}, 1);
  Down({1150, 100}, 2);
  EXPECT_TRUE(pad.isPressed());
  EXPECT_TRUE(skill.isPressed());
  EXPECT_TRUE(events().IsPointerOverUi(2));
  Up({1150, 100}, 2);
  EXPECT_EQ(skillClicks, 1);
  EXPECT_TRUE(pad.isPressed());  // the move pad is still held
  EXPECT_EQ(padClicks, 0);
  Up({100, 100}, 1);
  EXPECT_EQ(padClicks, 1);
  EXPECT_EQ(padDowns, 1);

  // Losing the window's focus lets go of everything held.
  Down({100, 100}, 4);
  Down({1150, 100}, 5);
  Frame([](Input& in) { in.ReleaseAll(); });
  EXPECT_FALSE(pad.isPressed());
  EXPECT_FALSE(skill.isPressed());
}

TEST_F(EventSystemTest, DraggingAListCancelsTheClickOfTheRowUnderTheFinger) {
  RectTransform& view = Box("view", {0, 0, 300, 300});
  view.gameObject().AddComponent<Image>();
  view.gameObject().AddComponent<Mask>();
  auto& scroll = view.gameObject().AddComponent<ScrollRect>();
  GameObject& contentObject = scene().CreateGameObject("content", &view.transform());
  auto& content = contentObject.AddComponent<RectTransform>();
  content.SetAnchors({0, 1}, {1, 1});
  content.pivot = {0.5f, 1};
  content.sizeDelta = {0, 0};
  auto& list = contentObject.AddComponent<VerticalLayoutGroup>();
  list.fitHeight = true;
  scroll.content = &content;
  int clicks = 0;
  for (int i = 0; i < 10; ++i)
    MakeButton("row" + std::to_string(i), {0, 0, 300, 100}, clicks, &contentObject.transform());
  Frame();

  Tap({150, 250});
  EXPECT_EQ(clicks, 1);
  Drag({150, 50}, {150, 250});
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(content.anchoredPosition.y, 200, 1.0f);
  EXPECT_EQ(TopAt({150, 150}), "row3");
  // Rows scrolled out of the masked view cannot be pressed.
  EXPECT_EQ(TopAt({150, -50}), "");
}

TEST_F(EventSystemTest, SurvivingPopupCanvasAndSceneCanvasShareOnePointerStack) {
  int sceneClicks = 0, popupClicks = 0;
  MakeButton("behind", {0, 0, 400, 400}, sceneClicks);
  GameObject& popupRoot = scene().CreateGameObject("Popups");
  popupRoot.AddComponent<Canvas>().sortOrder = 100;
  Image& ok = ImageBox("ok", {100, 100, 100, 100}, &popupRoot.transform());
  auto& okButton = ok.gameObject().AddComponent<Button>();
  okButton.Own(okButton.onClick.Subscribe([&] { ++popupClicks; }));
  engine().scenes().DontDestroyOnLoad(popupRoot);
  Frame();
  Tap({150, 150});
  EXPECT_EQ(popupClicks, 1);
  EXPECT_EQ(sceneClicks, 0);  // one press, one widget, though two event systems exist
  Tap({300, 300});
  EXPECT_EQ(sceneClicks, 1);
  EXPECT_EQ(popupClicks, 1);
}

TEST_F(EventSystemTest, CanvasKeptAcrossASceneLoadStillDrawsAndTakesPresses) {
  engine().scenes().Register(5, SceneDefinition{"Empty", {[](Scene&) {}}});
  GameObject& popupRoot = scene().CreateGameObject("Popups");
  Canvas& popups = popupRoot.AddComponent<Canvas>();
  popups.sortOrder = 100;
  int clicks = 0;
  MakeButton("ok", {100, 100, 100, 100}, clicks, &popupRoot.transform());
  engine().scenes().DontDestroyOnLoad(popupRoot);
  engine().scenes().LoadScene(5);
  Frames(2);
  ASSERT_EQ(scene().name(), "Empty");
  Scene& kept = engine().scenes().persistentScene();
  ASSERT_NE(kept.FindSystem<RenderSystem>(), nullptr);
  EXPECT_EQ(kept.FindSystem<RenderSystem>()->overlays().size(), 1u);
  // The fixture's own canvas went with the old scene; aim through the kept one.
  const Vec2 at = popups.CanvasToScreen(Vec2{150, 150});
  Frame([&](Input& in) { in.OnPointerDown(1, at); });
  Frame([&](Input& in) { in.OnPointerUp(1, at); });
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, HeldButtonRepeatsAndTheReleaseAddsNoExtraClick) {
  int clicks = 0;
  Button& plus = MakeButton("plus", {0, 0, 100, 100}, clicks);
  plus.repeatWhileHeld = true;
  plus.repeatDelay = 0.5f;
  plus.repeatInterval = 0.1f;
  plus.repeatAcceleration = 1.0f;
  Frame();
  Tap({50, 50});
  EXPECT_EQ(clicks, 1);  // a quick tap is one click

  Down({50, 50});
  Frames(29);  // just under the delay
  EXPECT_EQ(clicks, 1);
  Frames(2);
  EXPECT_EQ(clicks, 2);
  Frames(30);  // 0.5 s more: five repeats
  EXPECT_EQ(clicks, 7);
  Up({50, 50});
  EXPECT_EQ(clicks, 7);
}

}  // namespace
}  // namespace mageborn::engine::testing
