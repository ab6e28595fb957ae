/*
 * Turns marked-up text into runs of one look each, in a single pass from left to right. Parse
 * gathers characters in pending under the current look; an opening tag saves that look on a stack
 * and changes it, and the matching closer brings the saved one back. A tag that is not accepted
 * falls through to the end of the loop and is kept as text.
 */
#include "engine/render/RichText.h"

#include <charconv>
#include <utility>

namespace mageborn::engine {

namespace {

enum class TagKind { Color, Size, Bold };

struct OpenTag {
  TagKind kind;
  TextRun look;  // the look before this tag opened
};

bool ParseSize(std::string_view value, int& out) {
  if (value.empty()) return false;
  int v = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
  // The whole value must be a number from 1 to 512: "12px" stops before the end and fails, as does
  // "0". On failure out keeps its value.
  if (ec != std::errc() || end != value.data() + value.size() || v <= 0 || v > 512) return false;
  out = v;
  return true;
}

// The colour names the game's texts write instead of a hex value.
bool NamedColor(std::string_view name, Color& out) {
  static constexpr std::pair<std::string_view, const char*> kNames[] = {
      {"black", "#000000"}, {"blue", "#0000ff"},  {"cyan", "#00ffff"},    {"gray", "#808080"},   {"green", "#008000"},
      {"grey", "#808080"},  {"lime", "#00ff00"},  {"magenta", "#ff00ff"}, {"orange", "#ffa500"}, {"purple", "#800080"},
      {"red", "#ff0000"},   {"white", "#ffffff"}, {"yellow", "#ffff00"},
  };
  for (const auto& [n, hex] : kNames) {
    if (n == name) return Color::TryParseHex(hex, out);
  }
  return false;
}

}  // namespace

std::vector<TextRun> RichText::Plain(std::string_view text, int size, bool bold, Color color) {
  std::vector<TextRun> runs;
  if (!text.empty()) runs.push_back({std::string(text), size, bold, color});
  return runs;
}

std::vector<TextRun> RichText::Parse(std::string_view text, int baseSize, bool baseBold, Color baseColor) {
  std::vector<TextRun> runs;
  std::vector<OpenTag> open;
  TextRun look{{}, baseSize, baseBold, baseColor};
  std::string pending;

  // Must run before look changes, because pending belongs to the old look. Text with the same look
  // as the last run joins it, so "a<b></b>b" gives the single run "ab".
  auto flush = [&] {
    if (pending.empty()) return;
    if (!runs.empty() && runs.back().size == look.size && runs.back().bold == look.bold &&
        runs.back().color == look.color) {
      runs.back().text += pending;
    } else {
      runs.push_back({pending, look.size, look.bold, look.color});
    }
    pending.clear();
  };

  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      pending += text[i++];
      continue;
    }
    const size_t close = text.find('>', i + 1);
    if (close == std::string_view::npos) {
      // With no '>' left no further tag can be complete, so the rest is plain text.
      pending += text.substr(i);
      break;
    }
    const std::string_view tag = text.substr(i + 1, close - i - 1);
    bool handled = false;
    if (!tag.empty() && tag[0] == '/') {
      const std::string_view name = tag.substr(1);
      TagKind kind{};
      bool known = true;
      if (name == "color") kind = TagKind::Color;
      else if (name == "size") kind = TagKind::Size;
      else if (name == "b") kind = TagKind::Bold;
      else known = false;
      // Only the innermost open tag of the same kind closes; a stray closer stays as text.
      if (known && !open.empty() && open.back().kind == kind) {
        flush();
        // The saved look undoes just this tag. In "<b><size=30>x</b>" the innermost tag is the
        // size, so "</b>" shows as text and the bold stays on.
        look = open.back().look;
        open.pop_back();
        handled = true;
      }
    } else if (tag == "lt") {
      pending += '<';
      handled = true;
    } else if (tag == "b") {
      flush();
      open.push_back({TagKind::Bold, look});
      look.bold = true;
      handled = true;
    } else if (tag.starts_with("color=")) {
      std::string value(tag.substr(6));
      // Matching single or double quotes around the value are dropped; the length test keeps a
      // lone quote from counting as both ends.
      if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
      }
      Color c;
      // Only the lengths of #rrggbb and #rrggbbaa are accepted as hex; a shorter form such as #fff
      // matches no name either, so its tag stays as text.
      if ((value.starts_with('#') && (value.size() == 7 || value.size() == 9) &&
           Color::TryParseHex(value.c_str(), c)) ||
          NamedColor(value, c)) {
        flush();
        open.push_back({TagKind::Color, look});
        look.color = c;
        handled = true;
      }
    } else if (tag.starts_with("size=")) {
      int size = 0;
      if (ParseSize(tag.substr(5), size)) {
        flush();
        open.push_back({TagKind::Size, look});
        look.size = size;
        handled = true;
      }
    }
    if (handled) {
      i = close + 1;
    } else {
      // Only the '<' is taken as text and the scan goes on right behind it, so a good tag inside a
      // bad one still counts: "<x<b>" shows "<x" and then turns bold.
      pending += '<';
      ++i;
    }
  }
  flush();
  return runs;
}

std::string RichText::Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // A '>' needs no change, since only '<' starts a tag: "<b>" becomes "<lt>b>", which Parse
    // shows as "<b>".
    if (c == '<') {
      out += "<lt>";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace mageborn::engine
