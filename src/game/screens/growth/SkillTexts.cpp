/*
 * Turns a skill's table row into display strings: a coloured name, a grade frame and a level line.
 * The grade indexes lists in CommonUiContainer, and when that container or the entry is not there,
 * a white name or a frame path built from the grade is used instead.
 */
#include "game/screens/growth/SkillTexts.h"

#include <algorithm>
#include <cstdio>

#include "game/data/sheets/SkillTableData.h"
#include "game/framework/CommonUiContainer.h"

namespace mageborn {

std::string SkillTexts::ColorTag(engine::Color c) {
  // Clamping keeps each channel to two hex digits, so the tag is 17 characters and fits the
  // buffer. Adding 0.5 rounds to nearest: 0.5 gives 128, written as 80.
  auto byte = [](float v) { return static_cast<unsigned>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "<color=#%02x%02x%02x%02x>", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return buffer;
}

std::string SkillTexts::Name(const SkillTableData& row) {
  engine::Color color = engine::Color::White();
  if (CommonUiContainer::IsInstance()) {
    const auto& colors = CommonUiContainer::Instance().itemGradeColor;
    if (row.skillgrade >= 0 && static_cast<size_t>(row.skillgrade) < colors.size())
      color = colors[static_cast<size_t>(row.skillgrade)];
  }
  return ColorTag(color) + row.skillname + "(" + row.skilltype + ")</color>";
}

std::string SkillTexts::GradeFrame(const SkillTableData& row) {
  if (CommonUiContainer::IsInstance()) {
    const auto& frames = CommonUiContainer::Instance().skillGradeFrame;
    if (row.skillgrade >= 0 && static_cast<size_t>(row.skillgrade) < frames.size())
      return frames[static_cast<size_t>(row.skillgrade)];
  }
  // A negative grade falls back to grade_0.
  return "images/icon/frame/grade_" + std::to_string(std::max(row.skillgrade, 0));
}

std::string SkillTexts::Level(int level, int cap) {
  return "LV : " + std::to_string(level) + "/" + std::to_string(cap);
}

}  // namespace mageborn
