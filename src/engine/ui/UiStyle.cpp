/*
 * Builds interface widgets as small trees of game objects. Each builder makes a node under the
 * given parent, sizes it, adds images and labels, then adds the behaviour component and points it
 * at the child parts it drives. Nothing is kept here: the objects belong to the parent's scene,
 * and the caller gets a reference to the main component to place or adjust further. Decorative
 * images inside a pressable widget have their raycast flag turned off, so a press lands on the
 * widget's own root graphic.
 */
#include "engine/ui/UiStyle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace mageborn::engine {

namespace {
constexpr float kSlice = 24;

// Adds the image without choosing how it is drawn: callers that need stretchable borders set the
// sliced type afterwards, and the others keep the component's default.
Image& Picture(GameObject& o, std::string sprite, Color fallback, float radius) {
  auto& image = o.AddComponent<Image>();
  image.sprite = std::move(sprite);
  image.fallbackColor = fallback;
  image.cornerRadius = radius;
  return image;
}
void Sliced(Image& image, float border) {
  image.type = Image::Type::Sliced;
  image.borders = {border, border, border, border};
}
}  // namespace

// No parent is passed, so the canvas object starts its own tree and widgets are then built under
// its transform.
Canvas& UiStyle::CreateCanvas(Scene& scene, std::string name, int sortOrder) {
  GameObject& o = scene.CreateGameObject(std::move(name));
  o.AddComponent<RectTransform>();
  auto& canvas = o.AddComponent<Canvas>();
  canvas.sortOrder = sortOrder;
  return canvas;
}

// The scene is taken from the parent, so a child can't end up in a different one. The
// RectTransform added here is what RectOf relies on.
GameObject& UiStyle::Node(Transform& parent, std::string name) {
  GameObject& o = parent.gameObject().scene().CreateGameObject(std::move(name), &parent);
  o.AddComponent<RectTransform>();
  return o;
}

// The object must already have a RectTransform, as those from Node and CreateCanvas do; the
// pointer is dereferenced without a check.
RectTransform& UiStyle::RectOf(GameObject& object) { return *object.GetComponent<RectTransform>(); }

Image& UiStyle::Panel(Transform& parent, std::string name, Vec2 size) {
  GameObject& o = Node(parent, std::move(name));
  RectOf(o).sizeDelta = size;
  Image& image = Picture(o, "images/ui/panel", kPanel, 18);
  Sliced(image, kSlice);
  image.frameColor = kGold;
  image.frameWidth = 3;
  return image;
}

// Works on an object that already exists and leaves its size and children alone. It sets the
// image's own colour, not the fallback colour, because no sprite is given.
Image& UiStyle::InsetFrame(GameObject& object, Color frame) {
  auto& image = object.AddComponent<Image>();
  image.color = kInset;
  image.cornerRadius = 12;
  image.frameColor = frame;
  image.frameWidth = 2;
  image.raycastTarget = false;
  return image;
}

Text& UiStyle::TitleBand(Transform& panel, std::string_view title) {
  GameObject& band = Node(panel, "TitleBand");
  auto& rt = RectOf(band);
  // Anchored along the whole top edge, so the width follows the panel: sizeDelta.x of -24 makes a
  // 600-wide panel's band 576 wide, with 12 free on each side. The top pivot and the -12 offset
  // leave the same gap above it.
  rt.SetAnchors({0, 1}, {1, 1});
  rt.pivot = {0.5f, 1};
  rt.sizeDelta = {-24, 56};
  rt.anchoredPosition = {0, -12};
  Image& image = Picture(band, "images/ui/title_band", kGoldDark, 12);
  image.type = Image::Type::Sliced;
  image.borders = {kSlice, 16, kSlice, 16};
  image.frameColor = kGold;
  image.frameWidth = 2;
  image.raycastTarget = false;
  Text& label = Label(band.transform(), "Title", title, 28, TextAlignH::Center, true);
  // Replaces the fixed box that Label gave the text, so the title stays centred however wide the
  // band becomes.
  RectOf(label.gameObject()).Stretch();
  label.outline = 2;
  return label;
}

Text& UiStyle::Label(Transform& parent, std::string name, std::string_view text, int fontSize, TextAlignH align,
                     bool bold) {
  GameObject& o = Node(parent, std::move(name));
  auto& label = o.AddComponent<Text>();
  label.text = std::string(text);
  label.fontSize = fontSize;
  label.alignH = align;
  label.bold = bold;
  label.color = kCream;
  // A starting box only: a 28-point label gets 400 by 44.8. Builders here that need the text to
  // follow its parent stretch it afterwards.
  RectOf(o).sizeDelta = {400, static_cast<float>(fontSize) * 1.6f};
  return label;
}

// The colour names here pair with those in ButtonFallback, so a new colour needs a case in both.
std::string UiStyle::ButtonSprite(ButtonColor color) {
  switch (color) {
    case ButtonColor::Yellow:
      return "images/ui/button_yellow";
    case ButtonColor::Blue:
      return "images/ui/button_blue";
    case ButtonColor::Green:
      return "images/ui/button_green";
    case ButtonColor::Red:
      return "images/ui/button_red";
    case ButtonColor::Grey:
      return "images/ui/button_grey";
    case ButtonColor::Purple:
      return "images/ui/button_purple";
  }
  // Reached only by a value outside the enum, which gets the grey button; ButtonFallback ends the
  // same way.
  return "images/ui/button_grey";
}

Color UiStyle::ButtonFallback(ButtonColor color) {
  switch (color) {
    case ButtonColor::Yellow:
      return Color::Rgba8(240, 184, 64);
    case ButtonColor::Blue:
      return Color::Rgba8(70, 130, 220);
    case ButtonColor::Green:
      return Color::Rgba8(80, 180, 90);
    case ButtonColor::Red:
      return Color::Rgba8(210, 70, 60);
    case ButtonColor::Grey:
      return Color::Rgba8(120, 116, 128);
    case ButtonColor::Purple:
      return Color::Rgba8(150, 90, 200);
  }
  return Color::Rgba8(120, 116, 128);
}

Button& UiStyle::TextButton(Transform& parent, std::string name, std::string_view label, Vec2 size, ButtonColor color) {
  GameObject& o = Node(parent, std::move(name));
  // The floors are 88 wide and 66 high (three quarters of kMinTouch), so a request for 60x40
  // becomes 88x66 while a larger size passes unchanged.
  RectOf(o).sizeDelta = {std::max(size.x, kMinTouch), std::max(size.y, kMinTouch * 0.75f)};
  Image& image = Picture(o, ButtonSprite(color), ButtonFallback(color), 16);
  Sliced(image, kSlice);
  image.frameColor = kInk;
  image.frameWidth = 2;
  auto& button = o.AddComponent<Button>();
  Text& text = Label(o.transform(), "Label", label, 28, TextAlignH::Center, true);
  // The insets keep the text off the button's frame, and the label follows if the button is
  // resized later.
  RectOf(text.gameObject()).Stretch(8, 4, 8, 4);
  // Light buttons carry dark text; dark ones a cream label with a rim.
  text.color = color == ButtonColor::Yellow ? kInk : kCream;
  text.outline = color == ButtonColor::Yellow ? 0 : 2;
  return button;
}

Toggle& UiStyle::CheckBox(Transform& parent, std::string name, std::string_view label, Vec2 size) {
  GameObject& row = Node(parent, std::move(name));
  RectOf(row).sizeDelta = {size.x, std::max(size.y, kMinTouch * 0.75f)};
  // A clear graphic over the whole row, so the label is pressable too.
  auto& hit = row.AddComponent<Image>();
  hit.color = Color::Clear();
  GameObject& box = Node(row.transform(), "Box");
  // Read back from the row after its height was raised to at least 66, so the box fits the real
  // row: 66 high gives a side of 49.5, and the label's left inset becomes 73.5.
  const float side = RectOf(row).sizeDelta.y * 0.75f;
  RectOf(box).Place({0, 0.5f}, {8, 0}, {side, side});
  Image& boxImage = Picture(box, "images/ui/checkbox", kInset, 10);
  boxImage.frameColor = kGold;
  boxImage.frameWidth = 3;
  boxImage.raycastTarget = false;
  GameObject& mark = Node(box.transform(), "Checkmark");
  RectOf(mark).Stretch(8, 8, 8, 8);
  Image& markImage = Picture(mark, "images/ui/checkmark", kGold, 6);
  markImage.raycastTarget = false;
  auto& toggle = row.AddComponent<Toggle>();
  // The visible box is the target graphic, since the row's own image is clear and would show no
  // change.
  toggle.targetGraphic = &boxImage;
  toggle.checkmark = &mark;
  // A scale of 1 keeps the whole row, label included, at its normal size while pressed.
  toggle.pressedScale = 1.0f;
  Text& text = Label(row.transform(), "Label", label, 26, TextAlignH::Left);
  auto& textRect = RectOf(text.gameObject());
  textRect.Stretch(side + 24, 0, 0, 0);
  // Comes after the checkmark is assigned, so the mark is already known when the starting off
  // state is set.
  toggle.SetIsOnWithoutNotify(false);
  return toggle;
}

Slider& UiStyle::SliderBar(Transform& parent, std::string name, Vec2 size) {
  GameObject& o = Node(parent, std::move(name));
  RectOf(o).sizeDelta = {size.x, std::max(size.y, 48.0f)};
  // The whole row takes the press; the track is drawn thinner inside it.
  auto& hit = o.AddComponent<Image>();
  hit.color = Color::Clear();
  GameObject& track = Node(o.transform(), "Track");
  auto& trackRect = RectOf(track);
  // The track spans the row at mid-height and is 24 narrower than it: a 300-wide slider gets a 276
  // by 18 track.
  trackRect.SetAnchors({0, 0.5f}, {1, 0.5f});
  trackRect.sizeDelta = {-24, 18};
  Image& trackImage = Picture(track, "images/ui/slider_track", kInset, 9);
  trackImage.type = Image::Type::Sliced;
  // The borders and the corner radius are both 9, half the track's height of 18, which gives fully
  // rounded ends. Change the height and these should change with it.
  trackImage.borders = {9, 9, 9, 9};
  trackImage.frameColor = kGoldDark;
  trackImage.frameWidth = 2;
  trackImage.raycastTarget = false;
  GameObject& fill = Node(track.transform(), "Fill");
  auto& fillRect = RectOf(fill);
  fillRect.Stretch();
  Image& fillImage = Picture(fill, "images/ui/slider_fill", kGold, 9);
  fillImage.type = Image::Type::Sliced;
  fillImage.borders = {9, 9, 9, 9};
  fillImage.raycastTarget = false;
  // The handle and the fill are both children of the track, so they are measured against its
  // rectangle and not against the wider row that takes the press.
  GameObject& handle = Node(track.transform(), "Handle");
  auto& handleRect = RectOf(handle);
  handleRect.sizeDelta = {40, 40};
  // A radius of 20 on a 40x40 square makes the fallback a circle.
  Image& handleImage = Picture(handle, "images/ui/slider_handle", kCream, 20);
  handleImage.frameColor = kGoldDark;
  handleImage.frameWidth = 3;
  handleImage.raycastTarget = false;
  auto& slider = o.AddComponent<Slider>();
  slider.targetGraphic = &handleImage;
  // Plain pointers to the slider's own descendants: whoever removes the fill or the handle must
  // clear these too.
  slider.fillRect = &fillRect;
  slider.handleRect = &handleRect;
  return slider;
}

InputField& UiStyle::TextInput(Transform& parent, std::string name, std::string_view placeholder, Vec2 size) {
  GameObject& o = Node(parent, std::move(name));
  RectOf(o).sizeDelta = {size.x, std::max(size.y, 64.0f)};
  Image& box = Picture(o, "", kInset, 12);
  box.frameColor = kGold;
  box.frameWidth = 2;
  // Long text is clipped to the box rather than spilling over its frame.
  o.AddComponent<Mask>();
  auto& field = o.AddComponent<InputField>();
  field.pressedScale = 1.0f;
  Text& hint = Label(o.transform(), "Placeholder", placeholder, 26, TextAlignH::Left);
  RectOf(hint.gameObject()).Stretch(18, 0, 18, 0);
  // The hint is the same cream as typed text at 45% opacity. Both labels use the same insets and
  // font size, so typed text appears exactly where the hint stood.
  hint.color = kCream.WithAlpha(0.45f);
  Text& text = Label(o.transform(), "Text", "", 26, TextAlignH::Left);
  RectOf(text.gameObject()).Stretch(18, 0, 18, 0);
  field.textComponent = &text;
  field.placeholder = &hint;
  return field;
}

// Three levels: the outer object draws the frame and holds the ScrollRect, the viewport inside it
// clips, and the content inside that is the part that moves and grows.
ScrollRect& UiStyle::ScrollList(Transform& parent, std::string name, Vec2 size, float spacing) {
  GameObject& o = Node(parent, std::move(name));
  RectOf(o).sizeDelta = size;
  Image& back = Picture(o, "", kInset, 12);
  back.frameColor = kGoldDark;
  back.frameWidth = 2;
  GameObject& viewport = Node(o.transform(), "Viewport");
  RectOf(viewport).Stretch(6, 6, 6, 6);
  auto& viewImage = viewport.AddComponent<Image>();
  // This image gives the mask its shape; showMaskGraphic is turned off so the white itself is not
  // drawn over the dark back.
  viewImage.color = Color::White();
  viewport.AddComponent<Mask>().showMaskGraphic = false;
  GameObject& content = Node(viewport.transform(), "Content");
  auto& contentRect = RectOf(content);
  // Tied to the viewport's top edge with a top pivot, so added rows extend the list downwards and
  // the first row stays put. A centred pivot would grow it both ways.
  contentRect.SetAnchors({0, 1}, {1, 1});
  contentRect.pivot = {0.5f, 1};
  contentRect.sizeDelta = {0, 0};
  contentRect.anchoredPosition = {0, 0};
  auto& list = content.AddComponent<VerticalLayoutGroup>();
  list.spacing = spacing;
  list.padding = {6, 6, 6, 6};
  list.childControlWidth = true;
  list.childForceExpandWidth = true;
  // The content starts with zero height, so the layout group has to size it to its rows; the width
  // comes from the anchors.
  list.fitHeight = true;
  auto& scroll = o.AddComponent<ScrollRect>();
  scroll.content = &contentRect;
  scroll.viewport = &RectOf(viewport);
  return scroll;
}

}  // namespace mageborn::engine
