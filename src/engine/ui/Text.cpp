#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace mageborn::engine {

void Text::Preload(Renderer& renderer, float scale) {
  // Every size costs a font instance each (outlined ones too): only a best-fit text on show
  // opens its whole range; a hidden one (a closed window's rows) its current size.
  if (!bestFit || !gameObject().activeInHierarchy()) {
    renderer.PreloadText(StyleAt(fittedSize(), 1, scale));
    return;
  }
  // A best-fit text takes any size of its range as its content changes (a counter gaining a
  // digit), measured at the canvas's size and set at the output's.
  for (int size = std::min(bestFitMin, fontSize); size <= fontSize; ++size) {
    renderer.PreloadText(StyleAt(size, 1, scale));
    if (std::fabs(scale - 1.0f) > 1e-3f) renderer.PreloadText(StyleAt(size, 1, 1));
  }
}

TextStyle Text::StyleAt(int size, float alpha, float scale) const {
  TextStyle style;
  style.size = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
  style.bold = bold;
  style.color = drawColor(alpha);
  style.alignH = alignH;
  style.alignV = alignV;
  style.wrap = wrap;
  style.richText = richText;
  style.outline = outline > 0 ? std::max(1, static_cast<int>(std::lround(static_cast<float>(outline) * scale))) : 0;
  // The style's alpha fades the set block, outline included, at draw time: fading the outline's
  // colour as well would make each step of a fade another text to set (and fade it twice).
  style.outlineColor = outlineColor;
  style.lineSpacing = lineSpacing;
  return style;
}

int Text::FitSize(UiDrawContext& context, const Rect& box) {
  if (!bestFit) return fontSize;
  const Vec2 boxSize{box.width, box.height};
  if (fittedSize_ > 0 && fitText_ == text && fitBox_ == boxSize && fitMax_ == fontSize) return fittedSize_;
  // Largest size that fits, by halving the range: sizes are few and measuring is cached.
  int lo = std::min(bestFitMin, fontSize);
  int hi = fontSize;
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    const TextMetrics m = context.renderer().MeasureText(text, StyleAt(mid, 1, 1), wrap ? box.width : 0);
    if (m.size.x <= box.width + 0.5f && m.size.y <= box.height + 0.5f) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  fitText_ = text;
  fitBox_ = boxSize;
  fitMax_ = fontSize;
  fittedSize_ = lo;
  return lo;
}

void Text::Draw(UiDrawContext& context) {
  const RectTransform* rt = rectTransform();
  if (rt == nullptr) return;
  const Rect canvasBox = rt->drawnRect();
  const int size = FitSize(context, canvasBox);
  Rect box = context.ToOutput(canvasBox);
  const TextStyle style = StyleAt(size, context.alpha(), context.scale());
  slidBy_ = 0;
  if (keepInViewByte >= 0 && !wrap && alignH == TextAlignH::Left && !text.empty()) {
    const size_t end = std::min(static_cast<size_t>(keepInViewByte), text.size());
    const float x = context.renderer().MeasureText(std::string_view(text).substr(0, end), style).size.x;
    const float margin = 4.0f * context.scale();
    if (x > box.width - margin) {
      const float shift = x - box.width + margin;
      box.x -= shift;
      box.width += shift;
      slidBy_ = shift;
    }
  }
  if (!text.empty()) context.renderer().DrawText(text, box, style);
  if (caretByte >= 0 || underlineEnd > underlineBegin) DrawDecorations(context, box, style);
}

void Text::DrawDecorations(UiDrawContext& context, const Rect& box, const TextStyle& style) {
  Renderer& r = context.renderer();
  const float full = text.empty() ? 0.0f : r.MeasureText(text, style).size.x;
  const float lineHeight = r.MeasureText("가", style).size.y;
  float left = box.x;
  if (alignH == TextAlignH::Center) left += (box.width - full) * 0.5f;
  if (alignH == TextAlignH::Right) left += box.width - full;
  float top = box.y;
  if (alignV == TextAlignV::Middle) top += (box.height - lineHeight) * 0.5f;
  if (alignV == TextAlignV::Bottom) top += box.height - lineHeight;
  auto xAt = [&](size_t byte) {
    byte = std::min(byte, text.size());
    return byte == 0 ? left : left + r.MeasureText(std::string_view(text).substr(0, byte), style).size.x;
  };
  if (underlineEnd > underlineBegin) {
    // Just under the line, clear of the bottom strokes of syllables like 님.
    const float y = top + lineHeight + 1.0f * context.scale();
    r.DrawLine({xAt(underlineBegin), y}, {xAt(underlineEnd), y}, style.color, std::max(1.0f, 2.0f * context.scale()));
  }
  if (caretByte >= 0) {
    const float x = xAt(static_cast<size_t>(caretByte));
    r.FillRect({x, top + 2, std::max(1.0f, 2.0f * context.scale()), lineHeight - 4}, style.color);
  }
}

}  // namespace mageborn::engine
