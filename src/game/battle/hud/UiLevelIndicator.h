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
  engine::Text* levelText = nullptr;

  static UiLevelIndicator& Build(engine::Transform& parent);

 protected:
  void Start() override;
};

}  // namespace mageborn
