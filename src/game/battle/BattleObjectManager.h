#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/reactive/Signal.h"
#include "game/battle/effects/DamageText.h"
#include "game/battle/world/DropItem.h"
#include "game/framework/ObjectPool.h"
#include "game/framework/SingletonComponent.h"

namespace mageborn {

// One pool made when the battle scene starts.
struct PoolSet {
  std::string name;
  engine::Resources::Builder templateObject;
  int initNum = 0;
};

// The battle scene's pools: monsters, effects, damage numbers and drops all come from here, and
// a kind asked for the first time gets a pool under its resource path.
class BattleObjectManager : public SingletonComponent<BattleObjectManager> {
 public:
  struct Definition {
    engine::Resources::Builder damageTextTemplate;
    engine::Resources::Builder dropItemTemplate;
    std::vector<PoolSet> poolSets;  // filled when the manager wakes
    // Off: the map is left to the caller (tests and tools that build their own ground).
    bool createMapOnStart = true;
  };

  explicit BattleObjectManager(Definition definition)
      : SingletonComponent(false),
        poolSets(std::move(definition.poolSets)),
        damageTextTemplate(std::move(definition.damageTextTemplate)),
        dropItemTemplate(std::move(definition.dropItemTemplate)),
        createMapOnStart(definition.createMapOnStart) {}

  const std::vector<PoolSet> poolSets;
  const engine::Resources::Builder damageTextTemplate;
  const engine::Resources::Builder dropItemTemplate;
  std::map<std::string, std::unique_ptr<ObjectPool<PoolItem>>> poolContainer;
  float zOffset = 0.0f;
  const bool createMapOnStart;
  // Each map CreateMap makes; the layers above the field add to it (the raid's entrance).
  engine::Signal<engine::GameObject&> whenMapCreated;

  // A pooled object of the pool `name`; the pool is made from the template at that resource
  // path on first use. Nothing when no template has the name.
  engine::GameObject* GetItem(const std::string& name);
  // Fills the named pool (made from its template on first use) and the damage-number and drop
  // pools at a map's load, so the first kills build nothing mid-fight.
  void Prewarm(const std::string& name, size_t count);
  void PrewarmShared(size_t damageTexts, size_t drops);

 private:
  ObjectPool<PoolItem>* PoolFor(const std::string& name);

 public:
  void SpawnDamageText(float damage, bool isCritical, engine::Vec2 position, float depth, DamTextType type);

  // Made when the manager wakes, or on first use when the templates were given later.
  ObjectPool<DamageText>* damageTextProperty();
  ObjectPool<DropItem>* dropItemProperty();
  engine::Transform* poolRoot() { return &transform(); }

  // The map of the current stage or mode, as the game manager describes it.
  engine::GameObject* CreateMap();

 protected:
  void Awake() override;
  void Start() override;

 private:
  std::unique_ptr<ObjectPool<DamageText>> damageTextPool_;
  std::unique_ptr<ObjectPool<DropItem>> dropPool_;
};

}  // namespace mageborn
