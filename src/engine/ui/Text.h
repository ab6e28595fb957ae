#pragma once

#include <string>

#include "engine/render/TextStyle.h"
#include "engine/ui/Graphic.h"

namespace mageborn::engine {

// A label. Korean is set in the renderer's font; rich-text tags (<color=#rrggbbaa>, <size=N>)
// are read when richText is on, so turn it off for anything a player typed. Labels do not take
// the pointer unless asked (raycastTarget starts off).
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  int fontSize = 24;
  bool bold = false;
  TextAlignH alignH = TextAlignH::Left;
  TextAlignV alignV = TextAlignV::Middle;
  bool wrap = false;
  bool richText = true;
  // Shrinks the size (down to bestFitMin) until the text fits its rect.
  bool bestFit = false;
  int bestFitMin = 10;
  int outline = 0;
  Color outlineColor = Color::Rgba8(20, 14, 10, 220);
  float lineSpacing = 1.0f;

  // Drawn by a text field over its text: a caret before byte caretByte (none when negative)
  // and an underline below bytes [underlineBegin, underlineEnd) for the IME composition.
  int caretByte = -1;
  size_t underlineBegin = 0;
  size_t underlineEnd = 0;
  // A one-line, left-aligned text slides left so this byte stays inside the box (the caret of a
  // field holding more than fits); negative for no sliding.
  int keepInViewByte = -1;

  TextStyle StyleAt(int size, float alpha, float scale) const;
  // The size best fit settles on for the current rect; fontSize when best fit is off.
  int fittedSize() const { return fittedSize_ > 0 ? fittedSize_ : fontSize; }
  // How far (output pixels) the last draw slid the text left to keep keepInViewByte in the box.
  float slidBy() const { return slidBy_; }

  void Draw(UiDrawContext& context) override;
  void Preload(Renderer& renderer, float scale) override;

 private:
  int FitSize(UiDrawContext& context, const Rect& box);
  void DrawDecorations(UiDrawContext& context, const Rect& box, const TextStyle& style);

  // Best fit is measured again only when what it depends on changes.
  std::string fitText_;
  Vec2 fitBox_;
  int fitMax_ = 0;
  int fittedSize_ = 0;
  float slidBy_ = 0;
};

}  // namespace mageborn::engine
