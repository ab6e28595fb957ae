#pragma once

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

// The boss's remaining hit points under the raid's band. Damage past zero leaves it empty.
class BossHpBar : public engine::Component {
 public:
  engine::Text* gaugeDescription = nullptr;
  engine::Image* gauge = nullptr;

  void UpdateHpBar(float currentHp, float maxHp);

  static BossHpBar& Build(engine::Transform& canvas);
};

}  // namespace mageborn
