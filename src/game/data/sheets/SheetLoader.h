#pragma once

#include <filesystem>
#include <vector>

#include "game/data/sheets/GameSheets.h"
#include "game/data/sheets/SheetError.h"

namespace mageborn {

// Reads every sheet from <sheetDir>/<SheetName>.csv. A missing or broken file adds errors and
// leaves that sheet (partly) empty; callers must not use the result unless `errors` stayed empty.
class SheetLoader {
 public:
  static GameSheets LoadAll(const std::filesystem::path& sheetDir, std::vector<SheetError>& errors);

  // One sheet from its file; exposed so tests can load a single fixture.
  template <class Row>
  static Sheet<Row> LoadOne(const std::filesystem::path& sheetDir, const std::string& sheetName,
                            std::vector<SheetError>& errors);
};

}  // namespace mageborn
