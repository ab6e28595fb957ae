#pragma once

#include <string>

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Text;
}

// "오늘 입장(1/3)": the bonus dungeon's entries made today.
class UiBonusDungeonEnterCount : public engine::Component {
 public:
  explicit UiBonusDungeonEnterCount(engine::Text& description);

  const engine::Ref<engine::Text> description;
  static std::string CountText(float count);

 protected:
  void Start() override;
};

}  // namespace mageborn
