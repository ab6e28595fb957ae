#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace mageborn::engine {

// Our own key names, so game code never sees the platform's. Escape is also the back key.
enum class Key : uint8_t {
  Unknown = 0,
  Escape,
  Return,
  Space,
  Backspace,
  Delete,
  Tab,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  LeftShift,
  RightShift,
  LeftCtrl,
  RightCtrl,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

// One finger or the mouse. Positions are in window pixels, y down.
struct Pointer {
  int id = 0;
  Vec2 position;
  Vec2 delta;
  bool held = false;
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
};

// Input state of the current frame. Fed by the window's events or by a script; read by game code.
class Input {
 public:
  static constexpr int kMousePointerId = -1;

  bool GetKey(Key key) const { return held_[Index(key)]; }
  bool GetKeyDown(Key key) const { return pressed_[Index(key)]; }
  bool GetKeyUp(Key key) const { return released_[Index(key)]; }
  bool backPressed() const { return GetKeyDown(Key::Escape); }

  const std::vector<Pointer>& pointers() const { return pointers_; }
  const Pointer* FindPointer(int id) const;
  // The first pointer that is held or changed this frame (the mouse or the first finger).
  const Pointer* primaryPointer() const;
  Vec2 lastPointerPosition() const { return lastPosition_; }
  float wheel() const { return wheel_; }

  // Committed text of this frame (UTF-8) and the IME composition still being typed.
  const std::string& textInput() const { return text_; }
  const std::string& composition() const { return composition_; }
  int compositionCursor() const { return compositionCursor_; }
  bool textInputActive() const { return textInputActive_; }
  // Widgets ask for text input; the window layer turns the platform's IME on or off.
  void SetTextInputActive(bool active) { textInputActive_ = active; }

  Vec2 screenSize() const { return screenSize_; }
  void SetScreenSize(Vec2 size) { screenSize_ = size; }

  // Event side (window layer or a test script).
  void BeginFrame();
  void OnKey(Key key, bool down);
  void OnPointerDown(int id, Vec2 position);
  void OnPointerMove(int id, Vec2 position);
  void OnPointerUp(int id, Vec2 position);
  void OnWheel(float amount) { wheel_ += amount; }
  void OnText(const std::string& utf8) { text_ += utf8; }
  void OnComposition(const std::string& utf8, int cursor) {
    composition_ = utf8;
    compositionCursor_ = cursor;
  }
  // Releases everything, e.g. when the window loses focus.
  void ReleaseAll();

 private:
  static size_t Index(Key key) { return static_cast<size_t>(key); }
  Pointer& PointerFor(int id, Vec2 position);

  static constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);
  std::array<bool, kKeyCount> held_{};
  std::array<bool, kKeyCount> pressed_{};
  std::array<bool, kKeyCount> released_{};
  std::vector<Pointer> pointers_;
  Vec2 lastPosition_;
  Vec2 screenSize_{1280, 720};
  float wheel_ = 0;
  std::string text_;
  std::string composition_;
  int compositionCursor_ = 0;
  bool textInputActive_ = false;
};

}  // namespace mageborn::engine
