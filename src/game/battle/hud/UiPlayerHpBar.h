#pragma once

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Text;
class UiAnimator;
class RectTransform;
}  // namespace engine

// The HP gauge: "{current}/{max}" cut to integers and a fill scaled to current / max.
class UiPlayerHpBar : public engine::Component {
 public:
  engine::UiAnimator* animator = nullptr;
  engine::Text* text = nullptr;
  engine::Transform* bar = nullptr;

  void Refresh(float current, float max);

 protected:
  void Start() override;
  // Which vitals the bar follows; the MP bar overrides it.
  virtual bool ShowsMana() const { return false; }
};

}  // namespace mageborn
