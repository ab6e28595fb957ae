/*
 * Holds the committed text, a caret counted in characters and the IME's unfinished composition,
 * and turns input into edits of them. OnSelect starts text input, OnUpdateSelected applies typing
 * and editing keys while the field is focused, and OnDeselect commits what is still being composed
 * and ends the edit. LateUpdate copies the state to the text and placeholder components. The
 * composition is never part of text_ until committed; it is only spliced in for display. The caret
 * must stay within the character count, and byte offsets are worked out from it when needed.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8Edit.h"

namespace mageborn::engine {

void InputField::SetText(std::string text) { Assign(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Assign(std::move(text), false); }

void InputField::Assign(std::string text, bool notify) {
  text = Utf8Edit::Sanitize(text);
  if (characterLimit > 0 && Utf8Edit::CharCount(text) > characterLimit) {
    // The cut is made at a character's byte offset, so a multi-byte character is never split.
    text.resize(Utf8Edit::OffsetOf(text, characterLimit));
  }
  const bool changed = text != text_;
  text_ = std::move(text);
  // A focused field keeps its caret unless the new text is shorter; an unfocused one has it moved
  // to the end.
  caret_ = std::min(caret_, Utf8Edit::CharCount(text_));
  if (!focused_) caret_ = Utf8Edit::CharCount(text_);
  if (changed && notify) onValueChanged.Emit(text_);
}

std::string InputField::displayText() const {
  if (composition_.empty()) return text_;
  const size_t at = Utf8Edit::OffsetOf(text_, caret_);
  return text_.substr(0, at) + composition_ + text_.substr(at);
}

void InputField::ActivateInputField() { scene().System<EventSystem>().SetSelected(&gameObject()); }

void InputField::DeactivateInputField() {
  auto& events = scene().System<EventSystem>();
  if (events.selected() == &gameObject()) events.SetSelected(nullptr);
}

void InputField::OnSelect() {
  // Without focused_ set, OnUpdateSelected and OnDeselect return at once, so a disabled field
  // takes no typing and emits no onEndEdit.
  if (!IsInteractable()) return;
  focused_ = true;
  caret_ = Utf8Edit::CharCount(text_);
  blink_ = 0;
  composition_.clear();
  input().SetTextInputActive(true);
}

void InputField::OnDeselect() {
  if (!focused_) return;
  // A syllable still being composed when focus leaves is kept, as the player sees it typed.
  Commit();
  focused_ = false;
  input().SetTextInputActive(false);
  onEndEdit.Emit(text_);
}

void InputField::Commit() {
  if (composition_.empty()) return;
  // The composition is emptied before listeners run, so displayText() doesn't show the same
  // syllable twice.
  const std::string pending = std::move(composition_);
  composition_.clear();
  if (Insert(pending)) onValueChanged.Emit(text_);
}

bool InputField::Insert(std::string_view typed) {
  bool changed = false;
  size_t i = 0;
  size_t count = Utf8Edit::CharCount(text_);
  while (i < typed.size()) {
    const char32_t c = utf8::Next(typed, i);
    if (c < 0x20 || c == 0x7F || c == 0xFFFD) continue;  // control bytes and broken input
    // A full field ends the loop, while a refused character is only skipped: with DigitsOnly,
    // "1a2" still inserts 1 and 2. The validator sees the characters already added by this call.
    if (characterLimit > 0 && count >= characterLimit) break;
    if (validator && !validator(text_, c)) continue;
    std::string piece;
    Utf8Edit::Append(piece, c);
    text_.insert(Utf8Edit::OffsetOf(text_, caret_), piece);
    ++caret_;
    ++count;
    changed = true;
  }
  return changed;
}

// One timer serves all editing keys. Pressing a second key takes the repeat over, and the first
// stays silent until it is pressed again, even if still held.
bool InputField::Fires(Key key) {
  Input& in = input();
  if (in.GetKeyDown(key)) {
    repeatKey_ = key;
    repeatTimer_ = 0;
    return true;
  }
  if (repeatKey_ != key || !in.GetKey(key)) {
    if (repeatKey_ == key) repeatKey_ = Key::Unknown;
    return false;
  }
  // A held editing key repeats after a pause, as desktop and phone keyboards do.
  constexpr float kDelay = 0.45f;
  constexpr float kInterval = 0.05f;
  const float before = repeatTimer_;
  repeatTimer_ += time().unscaledDeltaTime();
  if (repeatTimer_ < kDelay) return false;
  // Fires on crossing the delay, then whenever another interval is completed: going from 0.49 to
  // 0.51 s moves the floor from 0 to 1. A frame spanning several intervals still gives one repeat.
  return before < kDelay || std::floor((repeatTimer_ - kDelay) / kInterval) > std::floor((before - kDelay) / kInterval);
}

void InputField::OnUpdateSelected() {
  if (!focused_) return;
  Input& in = input();
  bool changed = false;
  if (!in.textInput().empty()) {
    // Committed text replaces the composition it came from.
    composition_.clear();
    changed = Insert(in.textInput());
  }
  // Read after the insert, so when one syllable is committed and the next begun in the same frame,
  // the new one shows behind the committed one.
  composition_ = in.composition();
  // While a syllable is being composed these keys leave the text alone, so Backspace can't also
  // erase a committed character.
  if (composition_.empty()) {
    const bool back = Fires(Key::Backspace);
    const bool del = Fires(Key::Delete);
    const bool left = Fires(Key::Left);
    const bool right = Fires(Key::Right);
    if (back && caret_ > 0) {
      const size_t from = Utf8Edit::OffsetOf(text_, caret_ - 1);
      // Erases from one character offset to the next, which takes all the bytes of a character,
      // three for a Hangul syllable.
      text_.erase(from, Utf8Edit::OffsetOf(text_, caret_) - from);
      --caret_;
      changed = true;
    }
    if (del && caret_ < Utf8Edit::CharCount(text_)) {
      const size_t from = Utf8Edit::OffsetOf(text_, caret_);
      text_.erase(from, Utf8Edit::OffsetOf(text_, caret_ + 1) - from);
      changed = true;
    }
    if (left && caret_ > 0) --caret_;
    if (right && caret_ < Utf8Edit::CharCount(text_)) ++caret_;
    if (in.GetKeyDown(Key::Home)) caret_ = 0;
    if (in.GetKeyDown(Key::End)) caret_ = Utf8Edit::CharCount(text_);
    if (left || right) blink_ = 0;
  }
  if (changed) blink_ = 0;
  // Emitted once per frame, after typing and deletions have both been applied.
  if (changed) onValueChanged.Emit(text_);
  // Return doesn't submit during composition. Otherwise onSubmit goes out before the field gives
  // up the selection.
  if (in.GetKeyDown(Key::Return) && composition_.empty()) {
    onSubmit.Emit(text_);
    DeactivateInputField();
  } else if (in.GetKeyDown(Key::Escape)) {
    DeactivateInputField();
  }
}

void InputField::LateUpdate() {
  blink_ += time().unscaledDeltaTime();
  if (Text* t = textComponent.get()) {
    const std::string shown = displayText();
    t->text = shown;
    t->richText = false;  // what a player types is never markup
    const size_t caretByte = Utf8Edit::OffsetOf(text_, caret_);
    // A one-second cycle, visible in its first half; edits reset blink_ so that the caret shows
    // while typing.
    const bool caretOn = focused_ && std::fmod(blink_, 1.0f) < 0.5f;
    // The caret stands behind the composition: with "ab", caret 1 and a three-byte syllable, it is
    // at byte 4 and the underline runs from 1 to 4.
    t->caretByte = caretOn ? static_cast<int>(caretByte + composition_.size()) : -1;
    // Doesn't follow the blinking, or the view would lose its target every half second.
    t->keepInViewByte = focused_ ? static_cast<int>(caretByte + composition_.size()) : -1;
    t->underlineBegin = caretByte;
    t->underlineEnd = composition_.empty() ? caretByte : caretByte + composition_.size();
  }
  if (Text* p = placeholder.get()) p->gameObject().SetActive(text_.empty() && composition_.empty());
}

}  // namespace mageborn::engine
