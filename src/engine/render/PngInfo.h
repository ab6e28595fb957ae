#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace mageborn::engine {

// Width and height from a PNG's header, without decoding it. False when it is not a PNG.
inline bool ReadPngSize(const std::filesystem::path& path, int& width, int& height) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[24];
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  for (int i = 0; i < 8; ++i) {
    if (h[i] != kSignature[i]) return false;
  }
  if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return false;
  auto be = [&](int o) {
    return static_cast<int>((uint32_t{h[o]} << 24) | (uint32_t{h[o + 1]} << 16) | (uint32_t{h[o + 2]} << 8) | h[o + 3]);
  };
  width = be(16);
  height = be(20);
  return width > 0 && height > 0;
}

}  // namespace mageborn::engine
