#pragma once

#include <string>

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Text;
class Transform;
}  // namespace engine

// The odds of every costume option, from the weights the re-roll draws with; the empty
// option's share is listed too, so the shares add up to 100 %.
class UiCostumProbView : public engine::Component {
 public:
  // The two columns the options are split over.
  UiCostumProbView(engine::Text& left, engine::Text& right) : probText(&left), probText2(&right) {}

  engine::Text* const probText;
  engine::Text* const probText2;

  static std::string GetGradeColor(int grade);
  static std::string ProbText();

  static UiCostumProbView& Build(engine::Transform& parent);

 protected:
  void Start() override;
};

}  // namespace mageborn
