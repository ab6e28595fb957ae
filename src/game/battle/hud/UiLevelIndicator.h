#pragma once

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Text;
class Transform;
}  // namespace engine

// The level beside the vitals: "{0}".
class UiLevelIndicator : public engine::Component {
 public:
  explicit UiLevelIndicator(engine::Text& levelText) : levelText(&levelText) {}

  engine::Text* const levelText;

  static UiLevelIndicator& Build(engine::Transform& parent);

 protected:
  void Start() override;
};

}  // namespace mageborn
