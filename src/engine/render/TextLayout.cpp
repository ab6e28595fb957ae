/*
 * Breaks styled text into lines and places it as pieces, each belonging to one run, inside a block
 * whose size includes the outline. The text is parsed into runs, Atomise cuts those into atoms,
 * and LayoutText measures the atoms and fills lines greedily. A last pass aligns the lines and
 * turns line-relative pieces into block positions. Sizes are scaled before measuring, so widths,
 * positions and the block size are all in scaled pixels.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/FontLibrary.h"
#include "engine/render/Utf8.h"

namespace mageborn::engine {

namespace {

// One unbreakable piece of one run: a word part, a space run, or a newline.
struct Atom {
  // Index into the block's runs, which gives the size and weight to measure with.
  size_t run;
  std::string text;
  enum Kind { Word, Space, Newline } kind;
  bool breakBefore;  // a line may start here
  float width = 0;
};

// Break state carries over from run to run, so a word whose style changes midway still holds
// together: "ab" followed by a bold "cd" gives two Word atoms, the second with breakBefore false.
std::vector<Atom> Atomise(const std::vector<TextRun>& runs) {
  std::vector<Atom> atoms;
  bool prevBreaksAfter = true;
  for (size_t r = 0; r < runs.size(); ++r) {
    std::string_view s = runs[r].text;
    for (size_t i = 0; i < s.size();) {
      const size_t start = i;
      const char32_t c = utf8::Next(s, i);
      const std::string_view piece = s.substr(start, i - start);
      if (c == '\n') {
        atoms.push_back({r, {}, Atom::Newline, true});
        prevBreaksAfter = true;
      } else if (c == ' ' || c == '\t') {
        // Neighbouring spaces of one run share an atom, and a tab counts as one space.
        if (!atoms.empty() && atoms.back().kind == Atom::Space && atoms.back().run == r) {
          atoms.back().text += ' ';
        } else {
          atoms.push_back({r, " ", Atom::Space, true});
        }
        prevBreaksAfter = true;
      } else {
        // Such a character allows a break on both sides: it starts its own atom, and
        // prevBreaksAfter lets the next one start a line too.
        const bool anywhere = utf8::BreaksAnywhere(c);
        const bool breakBefore = prevBreaksAfter || anywhere;
        if (!breakBefore && !atoms.empty() && atoms.back().kind == Atom::Word && atoms.back().run == r) {
          atoms.back().text += piece;
        } else {
          atoms.push_back({r, std::string(piece), Atom::Word, breakBefore});
        }
        prevBreaksAfter = anywhere;
      }
    }
  }
  return atoms;
}

}  // namespace

TextBlock LayoutText(std::string_view text, const TextStyle& style, float wrapWidth, FontLibrary& fonts, float scale) {
  TextBlock block;
  block.runs = style.richText ? RichText::Parse(text, style.size, style.bold, style.color)
                              : RichText::Plain(text, style.size, style.bold, style.color);
  // Rounds to the nearest whole size, never below 1: size 15 at scale 1.5 is 22.5 and becomes 23.
  const auto scaled = [scale](int size) {
    return std::max(1, static_cast<int>(static_cast<float>(size) * scale + 0.5f));
  };
  if (scale != 1.0f) {
    for (TextRun& r : block.runs) r.size = scaled(r.size);
  }
  const int baseSize = scaled(style.size);
  const int outline = ScaledOutline(style, scale);
  std::vector<Atom> atoms = Atomise(block.runs);
  for (Atom& a : atoms) {
    if (a.kind != Atom::Newline)
      a.width = static_cast<float>(fonts.Width(a.text, block.runs[a.run].size, block.runs[a.run].bold));
  }
  const bool wrap = style.wrap && wrapWidth > 0;
  // The outline's padding is added on both sides at the end, so it comes off the limit first:
  // width 200 at scale 1.5 with outline 2 leaves 296.
  const float limit = wrap ? std::max(1.0f, wrapWidth * scale - 2.0f * static_cast<float>(outline)) : 0.0f;

  struct Line {
    std::vector<TextBlock::Piece> pieces;
    float width = 0;
    float height = 0;
    float ascent = 0;
  };
  std::vector<Line> lines(1);
  // A line is as tall as its tallest run, and its baseline sits at the largest ascent.
  auto lineMetrics = [&](Line& line, size_t run) {
    const TextRun& tr = block.runs[run];
    line.height = std::max(line.height, static_cast<float>(fonts.LineHeight(tr.size, tr.bold)) * style.lineSpacing);
    line.ascent = std::max(line.ascent, static_cast<float>(fonts.Ascent(tr.size, tr.bold)));
  };
  auto place = [&](const Atom& a, const std::string& t, float w) {
    Line& line = lines.back();
    lineMetrics(line, a.run);
    // Text of the same run extends the last piece; a new piece starts at the line's current width,
    // and its y waits for the final pass.
    if (!line.pieces.empty() && line.pieces.back().run == a.run) {
      line.pieces.back().text += t;
      line.pieces.back().width += w;
    } else {
      line.pieces.push_back({a.run, t, line.width, 0, w});
    }
    line.width += w;
  };
  // Trailing spaces must not count when lines are centred or right-aligned. The loop goes on to
  // the previous piece when one held nothing but spaces.
  auto trimTrailingSpace = [&](Line& line) {
    while (!line.pieces.empty()) {
      auto& p = line.pieces.back();
      size_t keep = p.text.find_last_not_of(' ');
      if (keep == p.text.size() - 1) break;
      const std::string trimmed = keep == std::string::npos ? std::string() : p.text.substr(0, keep + 1);
      const TextRun& tr = block.runs[p.run];
      const float w = static_cast<float>(fonts.Width(trimmed, tr.size, tr.bold));
      line.width -= p.width - w;
      p.width = w;
      p.text = trimmed;
      if (!trimmed.empty()) break;
      line.pieces.pop_back();
    }
  };
  auto newLine = [&](size_t run) {
    trimTrailingSpace(lines.back());
    // An empty line has no piece to give it height, so it takes the run of its newline; otherwise
    // the blank line in "a\n\nb" would collapse.
    if (lines.back().height == 0) lineMetrics(lines.back(), run);
    lines.emplace_back();
  };

  for (size_t i = 0; i < atoms.size();) {
    const Atom& a = atoms[i];
    if (a.kind == Atom::Newline) {
      newLine(a.run);
      ++i;
      continue;
    }
    if (a.kind == Atom::Space) {
      // Spaces at the start of a wrapped line are dropped.
      if (!(wrap && lines.back().pieces.empty() && lines.size() > 1)) place(a, a.text, a.width);
      ++i;
      continue;
    }
    // A word: this atom and the following ones that may not start a line.
    size_t end = i + 1;
    float wordWidth = a.width;
    // Gathers the atoms glued to this one, even across runs, so the fit is tested for the whole
    // word.
    while (end < atoms.size() && atoms[end].kind == Atom::Word && !atoms[end].breakBefore)
      wordWidth += atoms[end++].width;
    // With a limit of 100, a line at 70 and a word of 40, the word moves down. An empty line is
    // never left behind, as that would just add a blank one.
    if (wrap && !lines.back().pieces.empty() && lines.back().width + wordWidth > limit) {
      newLine(a.run);
    }
    if (wrap && wordWidth > limit) {
      // Too long for any line: break between characters.
      for (size_t k = i; k < end; ++k) {
        const Atom& part = atoms[k];
        const TextRun& tr = block.runs[part.run];
        std::string_view s = part.text;
        for (size_t j = 0; j < s.size();) {
          const size_t start = j;
          utf8::Next(s, j);
          std::string ch(s.substr(start, j - start));
          const float w = static_cast<float>(fonts.Width(ch, tr.size, tr.bold));
          // A character wider than the limit still goes on an empty line, so the loop always
          // advances.
          if (!lines.back().pieces.empty() && lines.back().width + w > limit) newLine(part.run);
          place(part, ch, w);
        }
      }
    } else {
      for (size_t k = i; k < end; ++k) place(atoms[k], atoms[k].text, atoms[k].width);
    }
    i = end;
  }
  trimTrailingSpace(lines.back());
  // Empty text, or text ending in a newline, leaves a last line without metrics; the base style
  // supplies them.
  if (lines.back().height == 0) {
    lines.back().height = static_cast<float>(fonts.LineHeight(baseSize, style.bold)) * style.lineSpacing;
    lines.back().ascent = static_cast<float>(fonts.Ascent(baseSize, style.bold));
  }

  float maxWidth = 0;
  for (const Line& l : lines) maxWidth = std::max(maxWidth, l.width);
  const float pad = static_cast<float>(outline);
  float y = pad;
  for (Line& l : lines) {
    float shift = 0;
    // Lines align within the widest line, not the wrap width; flooring keeps the shift whole, so
    // 101 against 60 gives 20.
    if (style.alignH == TextAlignH::Center) shift = std::floor((maxWidth - l.width) * 0.5f);
    else if (style.alignH == TextAlignH::Right) shift = maxWidth - l.width;
    for (auto& p : l.pieces) {
      const TextRun& tr = block.runs[p.run];
      p.x += shift + pad;
      // Align every piece on the line's baseline.
      p.y = y + l.ascent - static_cast<float>(fonts.Ascent(tr.size, tr.bold));
      block.pieces.push_back(std::move(p));
    }
    y += l.height;
  }
  block.lines = static_cast<int>(lines.size());
  // y already includes the top padding, so the height adds one more pad where the width adds two.
  block.size = {std::ceil(maxWidth) + 2 * pad, std::ceil(y) + pad};
  return block;
}

}  // namespace mageborn::engine
