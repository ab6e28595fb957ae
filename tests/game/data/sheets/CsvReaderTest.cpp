/*
 * Pins down how CsvReader splits text into a header and records, and how it reports text it cannot
 * read. Each test parses a literal string and looks at the table on success or at the error on
 * failure.
 */
#include <gtest/gtest.h>

#include "game/data/sheets/CsvReader.h"

namespace mageborn {
namespace {

TEST(CsvReader, QuotedCellsKeepCommasLineBreaksAndQuotes) {
  // BOM, CRLF line ends, a two-line quoted cell and a trailing blank record.
  const std::string text = "\xEF\xBB\xBFid,text\r\n1,\"a, b\"\r\n2,\"line one\nline \"\"two\"\"\"\r\n3,\r\n,\r\n";
  CsvTable table;
  SheetError error;
  ASSERT_TRUE(CsvReader::Parse(text, table, error)) << error.ToString();
  EXPECT_EQ(table.header, (std::vector<std::string>{"id", "text"}));
  // The last line holds only empty cells and is dropped, while "3," stays because its id is
  // filled.
  ASSERT_EQ(table.records.size(), 3u);
  EXPECT_EQ(table.records[0].cells[1], "a, b");
  EXPECT_EQ(table.records[1].cells[1], "line one\nline \"two\"");
  EXPECT_EQ(table.records[2].cells, (std::vector<std::string>{"3", ""}));
  // Rows count records, not lines, as a spreadsheet shows them.
  EXPECT_EQ(table.records[0].row, 2);
  EXPECT_EQ(table.records[1].row, 3);
  EXPECT_EQ(table.records[2].row, 4);
}

TEST(CsvReader, MalformedQuotesNameTheRow) {
  struct Case {
    const char* text;
    int row;
  };
  // The header counts as row 1. A quote that never closes is reported at the row where it opens,
  // 3, although it swallows the rest of the text.
  const Case cases[] = {
      {"id,text\n1,ok\n2,\"never closed\n3,x\n", 3},
      {"id,text\n1,ab\"c\n", 2},
      {"id,text\n1,\"ab\"c\n", 2},
  };
  for (const auto& c : cases) {
    CsvTable table;
    SheetError error;
    EXPECT_FALSE(CsvReader::Parse(c.text, table, error)) << c.text;
    EXPECT_EQ(error.row, c.row) << c.text;
    EXPECT_FALSE(error.message.empty());
  }
}

TEST(CsvReader, EmptyTextHasNoHeader) {
  CsvTable table;
  SheetError error;
  EXPECT_FALSE(CsvReader::Parse("", table, error));
}

}  // namespace
}  // namespace mageborn
