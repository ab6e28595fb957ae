#pragma once

#include <functional>
#include <string>

#include "engine/core/Input.h"
#include "engine/reactive/Signal.h"
#include "engine/ui/Selectable.h"

namespace mageborn::engine {

class Text;

// A one-line text box. While focused it asks the platform for text input, shows the IME's
// composition underlined at the caret (Hangul is built up syllable by syllable there) and takes
// committed text, caret keys, Backspace/Delete, Return to submit and Escape to leave.
class InputField : public Selectable, public SelectHandler {
 public:
  Ref<Text> textComponent;
  Ref<Text> placeholder;
  // Characters (not bytes); 0 for no limit.
  size_t characterLimit = 0;
  // Decides whether a typed character may join the text; null accepts any printable one.
  std::function<bool(const std::string& current, char32_t character)> validator;

  Signal<const std::string&> onValueChanged;
  Signal<const std::string&> onSubmit;
  Signal<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  bool isFocused() const { return focused_; }
  // Caret position in characters.
  size_t caret() const { return caret_; }
  const std::string& composition() const { return composition_; }
  // What the box shows: the text with the composition at the caret.
  std::string displayText() const;

  // Focus from code (e.g. when a name popup opens).
  void ActivateInputField();
  void DeactivateInputField();

  void OnSelect() override;
  void OnDeselect() override;
  void OnUpdateSelected() override;

  // Ready-made validators.
  static bool DigitsOnly(const std::string&, char32_t c) { return c >= U'0' && c <= U'9'; }
  static bool NoSpaces(const std::string&, char32_t c) { return c != U' ' && c != 0x3000; }

 protected:
  void LateUpdate() override;

 private:
  void Assign(std::string text, bool notify);
  // Adds committed text at the caret, character by character, up to the limit.
  bool Insert(std::string_view typed);
  void Commit();
  // Whether an editing key acts this frame: on its press, then repeating while held.
  bool Fires(Key key);

  std::string text_;
  std::string composition_;
  size_t caret_ = 0;
  bool focused_ = false;
  float blink_ = 0;
  Key repeatKey_ = Key::Unknown;
  float repeatTimer_ = 0;
};

}  // namespace mageborn::engine
