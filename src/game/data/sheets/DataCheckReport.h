#pragma once

#include <string>
#include <vector>

#include "game/data/sheets/SheetError.h"

namespace mageborn {

struct DataCheckReport {
  std::vector<SheetError> errors;

  bool Ok() const { return errors.empty(); }
  // One line per problem, or a one-line all-clear.
  std::string ToString() const;
};

}  // namespace mageborn
