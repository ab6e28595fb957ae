/*
 * Declares the label for the day's kills, which Build creates under a given parent and Start ties
 * to the player's data.
 */
#pragma once

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Text;
class Transform;
}  // namespace engine

// Today's kills: "오늘 처치 : {0}".
class EnemyKillCountIndicator : public engine::Component {
 public:
  explicit EnemyKillCountIndicator(engine::Text& killText) : killText(&killText) {}

  engine::Text* const killText;

  static EnemyKillCountIndicator& Build(engine::Transform& parent);

 protected:
  void Start() override;
};

}  // namespace mageborn
