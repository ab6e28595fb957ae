#pragma once

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

// The experience bar along the bottom edge: "Exp/max(percent%)".
class UiExpGauge : public engine::Component {
 public:
  engine::Image* fill = nullptr;
  engine::Text* text = nullptr;

  static UiExpGauge& Build(engine::Transform& parent);

 protected:
  void Start() override;

 private:
  void Refresh();
};

}  // namespace mageborn
