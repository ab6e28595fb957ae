#include "game/battle/effects/EffectManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/battle/BattleObjectManager.h"

namespace mageborn {

engine::GameObject* EffectManager::SpawnEffect(const std::string& name, engine::Vec2 position,
                                               engine::Transform* parent) {
  // Null: a field built for a test may leave the pools out.
  BattleObjectManager* pools = BattleObjectManager::InstanceOrNull();
  if (pools == nullptr) return nullptr;
  if (pools->engine().preferences().GetInt("ShowEffect", 1) != 1) return nullptr;
  engine::GameObject* effect = pools->GetItem(name);
  if (effect == nullptr) return nullptr;
  // An effect attached to a mover last time goes back under the pools when spawned free.
  effect->transform().SetParent(parent != nullptr ? parent : pools->poolRoot());
  effect->transform().SetPosition(position);
  return effect;
}

}  // namespace mageborn
