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
  UiExpGauge(engine::Image& fill, engine::Text& text) : fill(&fill), text(&text) {}

  engine::Image* const fill;
  engine::Text* const text;

  static UiExpGauge& Build(engine::Transform& parent);

 protected:
  void Start() override;

 private:
  void Refresh();
};

}  // namespace mageborn
