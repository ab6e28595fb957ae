#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/reactive/Observable.h"

namespace mageborn {

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

// Builds the mage: body (collider named "Player", tag and layer "Player"), skeleton view in
// the equipped costume, the staff on the "Weapon1" bone with its glow, and the battle
// components (mover, caster, vitals). Auto-hunt's mode is handed in for the controls to read;
// auto-hunt itself is tied to the mage by whoever builds the field.
class PlayerTemplate {
 public:
  static constexpr engine::Vec2 bodySize{0.7f, 1.7f};
  // With the world's gravity this gives a first jump of about 1.7 units and, with the
  // straight-up double jump, about 6: one platform tier (3.5) and a margin.
  static constexpr float mass = 1.7f;

  static engine::GameObject& BuildPlayer(engine::Scene& scene, engine::Vec2 position,
                                         const engine::Observable<bool>& autoMode);
  // Lays the player's widgets onto the 1280x720 battle canvas: move pad bottom left; jump,
  // skill slots, potion button with its chooser and toggles, auto button bottom right; HP and
  // MP bars top left beside the level badge. Every touch target is at least 88x88. The auto
  // button shows `autoMode` and asks `setAuto` for the other state.
  static void BuildBattleUi(engine::Transform& canvas, const engine::Observable<bool>& autoMode,
                            std::function<void(bool)> setAuto);
};

}  // namespace mageborn
