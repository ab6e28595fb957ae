#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace mageborn::engine {

// Nanum Gothic (regular and bold) at any pixel size, opened on first use. When the font files
// cannot be found the metrics fall back to an estimate, so headless layout still works.
class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  bool available() const { return regular_.has_value(); }
  // Null when no font file was found. An outlined font is its own instance: switching one
  // font's outline drops every glyph it has set, so each text would be set from scratch.
  TTF_Font* Get(int size, bool bold, int outline = 0);

  int Width(std::string_view utf8, int size, bool bold);
  int LineHeight(int size, bool bold);
  int Ascent(int size, bool bold);

  // The installed file for the family, by the usual path or through fontconfig.
  static std::optional<std::filesystem::path> FindFont(bool bold);

 private:
  std::optional<std::filesystem::path> regular_;
  std::optional<std::filesystem::path> bold_;
  std::map<std::tuple<int, bool, int>, TTF_Font*> fonts_;
  bool ttfInitialised_ = false;
};

}  // namespace mageborn::engine
