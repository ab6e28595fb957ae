/*
 * Keeps the skill classes in one constant table and answers lookups on it. The listing, the search
 * by name and the joined names all go through the same accessor, so a new row shows up in each of
 * them without further edits. Nothing changes the table after it is built, so spans and pointers
 * into it stay valid until static destruction at program exit.
 */
#include "game/data/sheets/SkillClasses.h"

namespace mageborn {

namespace {

using enum SkillShape;

// The names are the ones the skill sheet uses. Add a class by adding its line (and its line in
// docs/sheets.md); nothing else counts them.
std::span<const SkillClass> Table() {
  // Built on the first call, not at compile time, because leapReaches is a std::vector. Values are
  // positional and must follow the field order of SkillClass.
  static const SkillClass table[] = {
      {"Skill0", ForwardStrike, 0.07f, 4.f, false, 0.f, {}, "forward strike"},
      {"Skill1", ForwardDash, 0.07f, 4.f, false, 0.f, {}, "forward dash, monsters stay where they are"},
      {"Skill2", StrikeAround, 0.07f, 4.f, false, 0.f, {}, "strike all around"},
      {"Skill3", ForwardStrike, 0.07f, 4.f, false, 0.f, {}, "forward strike"},
      {"Skill4", ForwardDash, 0.07f, 4.f, false, 0.f, {}, "forward dash, monsters stay where they are"},
      {"Skill5", StrikeAround, 0.07f, 4.f, false, 0.f, {}, "strike all around"},
      {"Skill6", ForwardStrike, 0.07f, 4.f, false, 0.f, {}, "forward strike"},
      {"Skill7", ForwardDash, 0.07f, 4.f, true, 0.f, {}, "forward dash pulling the monsters hit behind the player"},
      {"Skill8", StrikeAround, 0.07f, 4.f, false, 0.f, {}, "strike all around"},
      {"Skill9", LeapStrike, 0.07f, 4.f, false, 40.f, {7.f}, "leap strike at monsters up to 7 units above"},
      {"Skill10", LeapStrike, 0.07f, 4.f, false, 40.f, {7.f, 10.f}, "two leap strikes, 7 then 10 units up"},
      {"Skill11",
       LeapStrike,
       0.07f,
       4.f,
       true,
       50.f,
       {7.f, 15.f},
       "two leap strikes, 7 then 15 units up, pulling monsters under the player"},
      {"Skill12", ForwardStrike, 0.02f, 4.f, false, 0.f, {}, "forward strike with a rapid hit interval"},
  };
  return table;
}

}  // namespace

std::span<const SkillClass> SkillClasses::All() { return Table(); }

const SkillClass* SkillClasses::Find(std::string_view name) {
  // Iterating by reference matters: the returned address must be that of the table's element, not
  // of a loop copy. The match is exact and case-sensitive.
  for (const SkillClass& c : Table()) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

std::string SkillClasses::Names() {
  std::string out;
  for (const SkillClass& c : Table()) {
    if (!out.empty()) out += ", ";
    out += c.name;
  }
  return out;
}

}  // namespace mageborn
