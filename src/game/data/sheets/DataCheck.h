#pragma once

#include <filesystem>
#include <vector>

#include "game/data/sheets/DataCheckReport.h"
#include "game/data/sheets/GameSheets.h"

namespace mageborn {

// The start-up data check, also run by `mageborn --check-data`: every cell's type, unique keys,
// every reference between sheets, and the map files the sheets name.
class DataCheck {
 public:
  // assetDir holds sheets/ and maps/.
  static DataCheckReport Run(const std::filesystem::path& assetDir);
  // As Run, keeping the loaded sheets; use them only when the report is Ok().
  static DataCheckReport Load(const std::filesystem::path& assetDir, GameSheets& sheets);
  // The checks that need whole sheets (keys, references, ranges, maps), appended to `errors`.
  static void CheckSheets(const GameSheets& sheets, const std::filesystem::path& mapDir,
                          std::vector<SheetError>& errors);
};

}  // namespace mageborn
