#pragma once

#include <string>

#include "engine/core/Math.h"

namespace mageborn {

struct SkillTableData;

// The skill texts the skill screen, its popup and its cells share.
class SkillTexts {
 public:
  // `skillname` with its type in brackets, in the colour of its grade.
  static std::string Name(const SkillTableData& row);
  // "LV : {level}/{cap}".
  static std::string Level(int level, int cap);
  static std::string ColorTag(engine::Color color);
  // The frame picture of the skill's grade.
  static std::string GradeFrame(const SkillTableData& row);
};

}  // namespace mageborn
