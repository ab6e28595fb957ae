#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "game/data/sheets/SkillClasses.h"

namespace mageborn {
namespace {

// Designers pick a row's `skillclassname` from the table in docs/sheets.md; it must name the
// classes the game has, in the list's order and with their descriptions, or a new class added to
// the list (or one retired) leaves the designers' reference wrong.
TEST(SkillClassesTest, TheSheetsDocumentListsEveryClassAsTheGameHasIt) {
  std::ifstream in(MAGEBORN_SOURCE_DIR "/docs/sheets.md");
  ASSERT_TRUE(in) << "docs/sheets.md";
  const std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto from = doc.find("\n## Skill classes\n");
  ASSERT_NE(from, std::string::npos);
  const std::string section = doc.substr(from, doc.find("\n## ", from + 1) - from);

  std::vector<std::string> documented;
  const std::regex row("\\| `(Skill[0-9]+)` \\| ([^|]*[^ |]) \\|");
  for (auto it = std::sregex_iterator(section.begin(), section.end(), row); it != std::sregex_iterator(); ++it)
    documented.push_back((*it)[1].str() + ": " + (*it)[2].str());
  std::vector<std::string> classes;
  for (const SkillClass& c : SkillClasses::All())
    classes.push_back(std::string(c.name) + ": " + std::string(c.description));
  EXPECT_EQ(documented, classes);
}

}  // namespace
}  // namespace mageborn
