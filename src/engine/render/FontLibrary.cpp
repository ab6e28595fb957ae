/*
 * Finds the Nanum Gothic files, opens them through SDL_ttf on demand and answers text metrics. The
 * constructor settles both paths once; Get then opens a font per size, weight and outline and
 * keeps it in a map until destruction. Width, LineHeight and Ascent ask Get first and fall back to
 * arithmetic when it returns null, so callers get numbers even when SDL_ttf did not start.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <array>
#include <cstdio>
#include <string>

#include "engine/core/DiskReads.h"
#include "engine/core/Log.h"
#include "engine/render/Utf8.h"

namespace mageborn::engine {

namespace {

std::optional<std::filesystem::path> AskFontconfig(const char* pattern) {
  // A fixed pattern, no outside input in the command line.
  std::string command = std::string("fc-match -f '%{file}' '") + pattern + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::array<char, 512> buffer{};
  std::string out;
  while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) out += buffer.data();
  pclose(pipe);
  // fc-match answers with its nearest font even when the family is absent, so a path without the
  // family name is treated as not found.
  if (out.empty() || out.find("Nanum") == std::string::npos) return std::nullopt;
  std::filesystem::path p(out);
  std::error_code ec;
  if (!std::filesystem::exists(p, ec)) return std::nullopt;
  return p;
}

}  // namespace

std::optional<std::filesystem::path> FontLibrary::FindFont(bool bold) {
  const char* file = bold ? "NanumGothicBold.ttf" : "NanumGothic.ttf";
  for (const char* dir : {"/usr/share/fonts/truetype/nanum/", "/usr/share/fonts/nanum/", "/usr/local/share/fonts/"}) {
    std::filesystem::path p = std::filesystem::path(dir) / file;
    std::error_code ec;
    if (std::filesystem::exists(p, ec)) return p;
  }
  return AskFontconfig(bold ? "NanumGothic:bold" : "NanumGothic");
}

FontLibrary::FontLibrary() {
  // TTF_Init counts its callers, so every library instance pairs it with TTF_Quit.
  if (TTF_Init() != 0) {
    Log::Warning("text: font engine failed to start ({}); using estimated metrics", TTF_GetError());
    return;
  }
  ttfInitialised_ = true;
  regular_ = FindFont(false);
  bold_ = FindFont(true);
  if (!regular_) {
    Log::Warning("text: Nanum Gothic not found; install fonts-nanum. Using estimated metrics");
  } else if (!bold_) {
    // Get dereferences bold_ whenever regular_ is set, so the regular file stands in for a missing
    // bold.
    bold_ = regular_;
  }
}

// Fonts have to be closed while SDL_ttf is still running, so TTF_Quit comes last.
FontLibrary::~FontLibrary() {
  for (auto& [key, font] : fonts_) {
    if (font != nullptr) TTF_CloseFont(font);
  }
  fonts_.clear();
  if (ttfInitialised_) TTF_Quit();
}

TTF_Font* FontLibrary::Get(int size, bool bold, int outline) {
  if (!regular_) return nullptr;
  size = std::max(1, size);
  outline = std::max(0, outline);
  auto key = std::make_tuple(size, bold, outline);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const auto& path = bold ? *bold_ : *regular_;
  TTF_Font* font = TTF_OpenFont(path.string().c_str(), size);
  DiskReads::Note("font", fmt::format("{} {}px{}", bold ? "bold" : "regular", size,
                                      outline > 0 ? fmt::format(" outline {}", outline) : ""));
  if (font == nullptr) {
    Log::Warning("text: cannot open {} at {}px: {}", path.string(), size, TTF_GetError());
  } else if (outline > 0) {
    TTF_SetFontOutline(font, outline);
  }
  // A failed open is stored as null too, so the same key does not go to disk or log again.
  fonts_[key] = font;
  return font;
}

int FontLibrary::Width(std::string_view utf8, int size, bool bold) {
  if (utf8.empty()) return 0;
  if (TTF_Font* font = Get(size, bold)) {
    int w = 0;
    int h = 0;
    // SDL_ttf wants a null-terminated string, which a string_view does not promise.
    std::string s(utf8);
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) == 0) return w;
  }
  // Estimate: Latin about half an em, Hangul and CJK a full em.
  int w = 0;
  for (size_t i = 0; i < utf8.size();) {
    char32_t c = utf8::Next(utf8, i);
    // At size 20 a wide character adds 20 and any other 20 * 55 / 100 = 11.
    w += utf8::IsWide(c) ? size : (size * 55) / 100;
  }
  return w;
}

int FontLibrary::LineHeight(int size, bool bold) {
  if (TTF_Font* font = Get(size, bold)) return TTF_FontHeight(font);
  // 1.2 times the size, rounded up: 16 gives (96 + 4) / 5 = 20.
  return (size * 6 + 4) / 5;
}

int FontLibrary::Ascent(int size, bool bold) {
  if (TTF_Font* font = Get(size, bold)) return TTF_FontAscent(font);
  return size;
}

}  // namespace mageborn::engine
