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
  UiStatusIndicator(engine::Text& text, std::string statusKey, std::string prefix);

 protected:
  void Start() override;

 private:
  engine::Ref<engine::Text> text_;
  std::string statusKey_;
  std::string prefix_;
};

}  // namespace mageborn
