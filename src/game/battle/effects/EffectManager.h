#pragma once

#include <string>

#include "engine/core/Math.h"
#include "game/framework/Singleton.h"

namespace mageborn {

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Named visual effects ("GenericDeath", "LevelUp", ...) taken from the battle object pools.
class EffectManager : public Singleton<EffectManager> {
 public:
  // Nothing when effects are switched off in the settings, when no battle scene is running or
  // when no template carries the name.
  engine::GameObject* SpawnEffect(const std::string& name, engine::Vec2 position, engine::Transform* parent = nullptr);
};

}  // namespace mageborn
