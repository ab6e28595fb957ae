/*
 * Splits CSV text into a header and numbered records in one pass, one character at a time. Two
 * flags carry the state: whether the reader is inside quotes, and whether the current cell had
 * any. Parsing stops at the first error, and `out` may then hold the rows read so far.
 */
#include "game/data/sheets/CsvReader.h"

namespace mageborn {

namespace {

bool AllEmpty(const std::vector<std::string>& cells) {
  for (const auto& cell : cells) {
    if (!cell.empty()) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool CsvReader::Parse(std::string_view text, CsvTable& out, SheetError& error) {
  out = {};
  if (text.starts_with("\xEF\xBB\xBF")) {
    text.remove_prefix(3);
  }

  std::vector<std::string> cells;
  std::string cell;
  bool inQuotes = false;
  bool cellWasQuoted = false;
  int record = 1;  // spreadsheet row of the record being read
  int quoteStartRecord = 0;

  auto endRecord = [&] {
    cells.push_back(std::move(cell));
    cell.clear();
    cellWasQuoted = false;
    // Row 1 becomes the header even when blank, since it still holds one empty cell.
    if (out.header.empty() && record == 1) {
      out.header = std::move(cells);
    } else if (!AllEmpty(cells)) {
      out.records.push_back({record, std::move(cells)});
    }
    cells.clear();
    // Skipped empty rows are counted too, so row numbers keep matching the spreadsheet. A line
    // break inside quotes does not get here.
    ++record;
  };

  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inQuotes) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          cell += '"';
          ++i;
        } else {
          inQuotes = false;
        }
      } else {
        cell += c;
      }
      continue;
    }
    if (c == '"') {
      // The flag catches a second quoted part after an empty quoted cell, where `cell` alone looks
      // unused.
      if (!cell.empty() || cellWasQuoted) {
        error = {{}, record, {}, "a quote inside an unquoted cell; quote the whole cell and double the inner quotes"};
        return false;
      }
      inQuotes = true;
      cellWasQuoted = true;
      quoteStartRecord = record;
    } else if (c == ',') {
      cells.push_back(std::move(cell));
      cell.clear();
      cellWasQuoted = false;
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      // CR of a CRLF line end; the LF ends the record.
    } else if (c == '\n') {
      endRecord();
    } else {
      if (cellWasQuoted) {
        error = {{}, record, {}, "text after the closing quote of a cell"};
        return false;
      }
      cell += c;
    }
  }
  if (inQuotes) {
    error = {{}, quoteStartRecord, {}, "a quoted cell is never closed"};
    return false;
  }
  // Stores a last line that has no line end.
  if (!cell.empty() || !cells.empty() || cellWasQuoted) {
    endRecord();
  }
  if (out.header.empty()) {
    error = {{}, 0, {}, "the file has no header row"};
    return false;
  }
  return true;
}

}  // namespace mageborn
