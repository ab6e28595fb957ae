/*
 * Joins the parts of the location that are set with the message, as in "StageMap.csv: row 4,
 * column id: missing column".
 */
#include "game/data/sheets/SheetError.h"

namespace mageborn {

std::string SheetError::ToString() const {
  std::string text = file;
  if (row > 0) {
    text += ": row " + std::to_string(row);
  }
  if (!column.empty()) {
    text += (row > 0 ? ", column " : ": column ") + column;
  }
  return text + ": " + message;
}

}  // namespace mageborn
