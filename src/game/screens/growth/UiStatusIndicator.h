#pragma once

#include <string>

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Text;
}

// A status value after a fixed prefix ("남은 스탯 포인트 : 3"), kept current.
class UiStatusIndicator : public engine::Component {
 public:
  std::string prefix;
  std::string statusKey;
  engine::Ref<engine::Text> text;

 protected:
  void Start() override;
};

}  // namespace mageborn
