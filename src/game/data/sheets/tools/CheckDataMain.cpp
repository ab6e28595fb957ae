/*
 * Runs the data check from the command line on the directory given as first argument, or on the
 * built-in one, and exits with 0 for a passing report, 1 for a failing one and 2 when the check
 * threw.
 */
#include <cstdio>
#include <exception>

#include "game/data/sheets/DataCheck.h"

int main(int argc, char** argv) {
  try {
    const char* assetDir = argc > 1 ? argv[1] : MAGEBORN_ASSET_DIR;
    const auto report = mageborn::DataCheck::Run(assetDir);
    std::fputs(report.ToString().c_str(), report.Ok() ? stdout : stderr);
    return report.Ok() ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "game data: check failed: %s\n", e.what());
    return 2;
  }
}
