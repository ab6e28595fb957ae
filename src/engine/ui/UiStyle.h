#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/TextStyle.h"

namespace mageborn::engine {

class Button;
class Canvas;
class GameObject;
class Image;
class InputField;
class RectTransform;
class Scene;
class ScrollRect;
class Slider;
class Text;
class Toggle;
class Transform;

// Builds widgets in the game's look: dark translucent panels with rounded corners, a warm gold
// frame and a title band, chunky coloured buttons at touch size. Pictures come from the
// generated art (images/ui/...); where one is missing the same look is drawn from primitives.
class UiStyle {
 public:
  enum class ButtonColor { Yellow, Blue, Green, Red, Grey, Purple };

  static constexpr Color kGold{0.96f, 0.78f, 0.38f, 1};
  static constexpr Color kGoldDark{0.55f, 0.38f, 0.14f, 1};
  static constexpr Color kPanel{0.09f, 0.07f, 0.13f, 0.90f};
  static constexpr Color kInset{0.04f, 0.03f, 0.07f, 0.85f};
  static constexpr Color kCream{0.98f, 0.95f, 0.88f, 1};
  static constexpr Color kInk{0.12f, 0.08f, 0.05f, 1};
  // Touch targets are never smaller than this at 1280x720.
  static constexpr float kMinTouch = 88;

  static Canvas& CreateCanvas(Scene& scene, std::string name, int sortOrder = 0);
  // An empty interface object under parent (centred, 100x100).
  static GameObject& Node(Transform& parent, std::string name);
  static RectTransform& RectOf(GameObject& object);
  static Image& Panel(Transform& parent, std::string name, Vec2 size);
  // The dark rounded box with a thin gold edge that cards and side panels sit on; takes no presses.
  static Image& InsetFrame(GameObject& object, Color frame = kGoldDark);
  // The gold band across a panel's top with a bold title; returns the title label.
  static Text& TitleBand(Transform& panel, std::string_view title);
  static Text& Label(Transform& parent, std::string name, std::string_view text, int fontSize,
                     TextAlignH align = TextAlignH::Center, bool bold = false);
  static Button& TextButton(Transform& parent, std::string name, std::string_view label, Vec2 size,
                            ButtonColor color = ButtonColor::Yellow);
  // A checkbox with a label to its right; the whole row takes the press.
  static Toggle& CheckBox(Transform& parent, std::string name, std::string_view label, Vec2 size);
  static Slider& SliderBar(Transform& parent, std::string name, Vec2 size);
  static InputField& TextInput(Transform& parent, std::string name, std::string_view placeholder, Vec2 size);
  // A masked vertical list; rows go under the returned scroll rect's content.
  static ScrollRect& ScrollList(Transform& parent, std::string name, Vec2 size, float spacing = 8);

  static std::string ButtonSprite(ButtonColor color);
  static Color ButtonFallback(ButtonColor color);
};

}  // namespace mageborn::engine
