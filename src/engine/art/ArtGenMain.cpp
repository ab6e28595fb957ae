// mageborn-artgen: writes every placeholder picture, skeleton and sound of the game into an
// asset folder. Deterministic, so the build can run it and skip it while nothing changed.
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/art/ArtContent.h"
#include "engine/art/ContactSheet.h"

namespace {
// Raise when any generator's output changes, so existing folders are regenerated.
constexpr const char* kGeneratorVersion = "artgen-5";
}  // namespace

int main(int argc, char** argv) {
  using namespace mageborn::engine::art;
  if (argc < 2) {
    std::fprintf(stderr, "usage: mageborn-artgen OUTPUT_DIR [--force] [--contact-sheet FILE.png]\n");
    return 2;
  }
  std::string out = argv[1];
  bool force = false;
  std::string sheet;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--force") force = true;
    else if (a == "--contact-sheet" && i + 1 < argc) sheet = argv[++i];
  }
  std::filesystem::path stamp = std::filesystem::path(out) / ".artgen-version";
  if (!force && sheet.empty()) {
    std::ifstream in(stamp);
    std::string have;
    std::getline(in, have);
    if (have == kGeneratorVersion) {
      std::printf("artgen: %s is up to date (%s)\n", out.c_str(), kGeneratorVersion);
      return 0;
    }
  }
  auto start = std::chrono::steady_clock::now();
  try {
    AssetSink sink(out);
    GenerateMage(sink);
    GeneratePets(sink);
    GenerateMonsters(sink);
    GenerateBosses(sink);
    GenerateThemes(sink);
    GenerateIcons(sink);
    GenerateInterface(sink);
    GenerateEffects(sink);
    GenerateSounds(sink);
    GenerateMusic(sink);
    GenerateGameResources(sink);
    GenerateLoadingTipIcons(sink);
    if (!sheet.empty()) WriteContactSheet(sink, sheet);
    std::ofstream(stamp) << kGeneratorVersion << "\n";
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("artgen: wrote %d files to %s in %.2f s\n", sink.FileCount(), out.c_str(), secs);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "artgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
