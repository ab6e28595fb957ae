#pragma once

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/TextStyle.h"
#include "game/framework/PoolItem.h"

namespace mageborn {

namespace engine {
class WorldText;
class SpriteRenderer;
}  // namespace engine

enum class DamTextType : int { Normal = 0, Green = 1, Red = 2 };

// A floating damage number: rises a little, fades and returns to its pool.
class DamageText : public PoolItem {
 public:
  struct Parts {
    engine::WorldText& damageText;
    engine::SpriteRenderer& criticalIcon;  // shown beside a critical hit's number
    engine::TextStyle normalfont;
    engine::TextStyle ciriticalfont;
    float disableTime;  // seconds on screen
  };

  explicit DamageText(const Parts& parts)
      : damageText(&parts.damageText),
        normalfont(parts.normalfont),
        ciriticalfont(parts.ciriticalfont),
        criticalIcon(&parts.criticalIcon),
        disableTime(parts.disableTime) {}

  engine::WorldText* const damageText;
  const engine::TextStyle normalfont;
  const engine::TextStyle ciriticalfont;
  engine::SpriteRenderer* const criticalIcon;
  const engine::Color whiteGradient = engine::Color::White();
  const engine::Color greenGradient = engine::Color::Rgba8(120, 255, 120);
  const engine::Color redGradient = engine::Color::Rgba8(255, 80, 80);
  const engine::Color criticalColor = engine::Color::Rgba8(255, 160, 40);
  const float disableTime;
  // How far the number rises over its life; it fades during the last 40 %.
  const float riseDistance = 0.6f;

  void Initialize(float damage, bool isCritical, DamTextType type);

 protected:
  void OnEnable() override;

 private:
  static engine::Routine Animate(DamageText* self);
};

}  // namespace mageborn
