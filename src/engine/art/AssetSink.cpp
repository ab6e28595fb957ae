/*
 * Writes generated pictures, text and sounds below one root folder, counting each file once it is
 * written. A failure throws std::runtime_error with the path or name, which ends the generator's
 * run.
 */
#include "engine/art/AssetSink.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace mageborn::engine::art {
namespace {

// Bytes go out low first whatever the machine's own order, as WAV requires: 0x1234 is written as
// 34 12.
void Put16(std::ofstream& out, uint16_t v) { out.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8)); }
void Put32(std::ofstream& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v & 0xffff)), Put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

// Names may contain folders, which are created here so that opening the file can succeed.
std::string AssetSink::PathFor(const std::string& name) const {
  std::filesystem::path p = std::filesystem::path(root_) / name;
  std::filesystem::create_directories(p.parent_path());
  return p.string();
}

void AssetSink::Png(const std::string& name, const Canvas& canvas) {
  std::vector<uint8_t> rgba = canvas.ToRgba8();
  // The surface borrows the pixels of rgba, which must stay alive and unresized until the surface
  // is freed.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), canvas.Width(), canvas.Height(), 32,
                                                      canvas.Width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) throw std::runtime_error(std::string("surface for ") + name + ": " + SDL_GetError());
  std::string path = PathFor(name + ".png");
  int rc = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) throw std::runtime_error("cannot write " + path + ": " + IMG_GetError());
  // The canvas is kept too, so later steps can draw from pictures already made.
  pictures_.push_back({name, canvas});
  ++files_;
}

void AssetSink::Text(const std::string& name, const std::string& text) {
  std::string path = PathFor(name);
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path);
  ++files_;
}

void AssetSink::Wav(const std::string& name, const std::vector<float>& samples, int rate) {
  std::string path = PathFor(name + ".wav");
  std::ofstream out(path, std::ios::binary);
  uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36.
  Put32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<uint32_t>(rate));
  // Bytes per second, at 2 bytes for each mono sample: a rate of 44100 gives 88200.
  Put32(out, static_cast<uint32_t>(rate * 2));
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, bytes);
  for (float s : samples) {
    // Clamping keeps loud samples from wrapping round in 16 bits: 1.5 becomes 32767 and -1 becomes
    // -32767.
    long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    Put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  if (!out) throw std::runtime_error("cannot write " + path);
  ++files_;
}

}  // namespace mageborn::engine::art
