#pragma once

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

// The boss's remaining hit points under the raid's band, in the goods strip's place (nothing
// pays out during the fight), so the band the fight plays in stays open. Damage past zero
// leaves it empty.
class BossHpBar : public engine::Component {
 public:
  BossHpBar(engine::Image& gauge, engine::Text& gaugeDescription)
      : gaugeDescription(&gaugeDescription), gauge(&gauge) {}

  engine::Text* const gaugeDescription;
  engine::Image* const gauge;

  void UpdateHpBar(float currentHp, float maxHp);

  static BossHpBar& Build(engine::Transform& canvas);

 protected:
  void Start() override;
};

}  // namespace mageborn
