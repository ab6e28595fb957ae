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
  struct Parts {
    engine::Text& text;
    engine::Transform& bar;        // the fill, scaled along x
    engine::UiAnimator& animator;  // the flash on every change
  };

  explicit UiPlayerHpBar(const Parts& parts) : animator(&parts.animator), text(&parts.text), bar(&parts.bar) {}

  engine::UiAnimator* const animator;
  engine::Text* const text;
  engine::Transform* const bar;

  void Refresh(float current, float max);

 protected:
  void Start() override;
  // Which vitals the bar follows; the MP bar overrides it.
  virtual bool ShowsMana() const { return false; }
};

}  // namespace mageborn
