/*
 * Hands out pooled battle objects and creates the battle map. Waking builds the configured pools
 * and the two shared ones for damage numbers and drops; any other pool is made when its name is
 * first requested. Start then creates the map unless that is switched off. Pools get this
 * manager's transform as parent, and a missing template or map gives null, so callers must check.
 */
#include "game/battle/BattleObjectManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/modes/GameManager.h"

namespace mageborn {

namespace {
// Mode maps are named after the mode's enum name.
const char* ContentsMapName(ContentsType type) {
  switch (type) {
    case ContentsType::BonusDefense:
      return "BonusDefense";
    case ContentsType::SingleRaid:
      return "SingleRaid";
    case ContentsType::InfiniteTower:
      return "InfiniteTower";
    case ContentsType::NormalField:
      break;
  }
  // Also covers a value outside the enum.
  return "NormalField";
}
}  // namespace

void BattleObjectManager::Awake() {
  SingletonComponent::Awake();
  for (const PoolSet& set : poolSets) {
    // Assignment by name: if two sets share a name, the later pool replaces the earlier one.
    poolContainer[set.name] =
        std::make_unique<ObjectPool<PoolItem>>(scene(), set.templateObject, &transform(), set.initNum);
  }
  // The results are ignored; these calls only make the shared pools now instead of during a fight.
  damageTextProperty();
  dropItemProperty();
}

// Null as long as there is no damage text template, which is why the callers here test the result.
ObjectPool<DamageText>* BattleObjectManager::damageTextProperty() {
  if (!damageTextPool_ && damageTextTemplate) {
    damageTextPool_ = std::make_unique<ObjectPool<DamageText>>(scene(), damageTextTemplate, &transform(), 1);
  }
  return damageTextPool_.get();
}

ObjectPool<DropItem>* BattleObjectManager::dropItemProperty() {
  if (!dropPool_ && dropItemTemplate)
    dropPool_ = std::make_unique<ObjectPool<DropItem>>(scene(), dropItemTemplate, &transform(), 1);
  return dropPool_.get();
}

void BattleObjectManager::Start() {
  if (createMapOnStart) CreateMap();
}

engine::GameObject* BattleObjectManager::CreateMap() {
  auto& gm = GameManager::Instance();
  // A normal stage with preset 3 loads "StageMap/3"; a raid loads "ContentsMap/SingleRaid".
  const std::string path = gm.contentsType == ContentsType::NormalField
                               ? "StageMap/" + std::to_string(gm.CurrentStageData.mappreset)
                               : std::string("ContentsMap/") + ContentsMapName(gm.contentsType);
  engine::GameObject* map = engine().resources().Instantiate(path, scene());
  if (map == nullptr) {
    engine::Log::Warning("map {} not found", path);
  } else {
    // Emitted only for a map that was made, so listeners can take a reference.
    whenMapCreated.Emit(*map);
  }
  return map;
}

ObjectPool<PoolItem>* BattleObjectManager::PoolFor(const std::string& name) {
  auto it = poolContainer.find(name);
  if (it == poolContainer.end()) {
    engine::Resources& resources = engine().resources();
    // An unknown name adds no entry, so a template registered later is still found.
    if (!resources.HasTemplate(name)) return nullptr;
    // The pool keeps this builder after the call ends, so the name is captured by value. The
    // HasTemplate check above is what the dereference inside relies on.
    engine::Resources::Builder builder = [&resources, name](engine::Scene& s,
                                                            engine::Transform* parent) -> engine::GameObject& {
      return *resources.Instantiate(name, s, parent);
    };
    it = poolContainer
             .emplace(name, std::make_unique<ObjectPool<PoolItem>>(scene(), std::move(builder), &transform(), 0))
             .first;
  }
  return it->second.get();
}

engine::GameObject* BattleObjectManager::GetItem(const std::string& name) {
  ObjectPool<PoolItem>* pool = PoolFor(name);
  return pool != nullptr ? &pool->GetItem().gameObject() : nullptr;
}

void BattleObjectManager::Prewarm(const std::string& name, size_t count) {
  if (ObjectPool<PoolItem>* pool = PoolFor(name)) pool->Prewarm(count);
}

void BattleObjectManager::PrewarmShared(size_t damageTexts, size_t drops) {
  if (auto* pool = damageTextProperty()) pool->Prewarm(damageTexts);
  if (auto* pool = dropItemProperty()) pool->Prewarm(drops);
}

void BattleObjectManager::SpawnDamageText(float damage, bool isCritical, engine::Vec2 position, float depth,
                                          DamTextType type) {
  // A preference never set counts as 1, so numbers show by default. The test comes before an item
  // is taken from the pool.
  if (engine().preferences().GetInt("ShowDamageFont", 1) != 1) return;
  ObjectPool<DamageText>* pool = damageTextProperty();
  if (pool == nullptr) return;
  DamageText& text = pool->GetItem();
  text.Initialize(damage, isCritical, type);
  text.transform().SetParent(&transform());
  text.transform().SetPosition(position);
  text.transform().SetDepth(depth + zOffset);
  // Each number gets a slightly different depth so overlapping ones don't tie: the first adds 0,
  // the second 0.001, and after about a thousand it starts again at 0.
  zOffset += 0.001f;
  if (zOffset > 1.0f) zOffset = 0.0f;
}

}  // namespace mageborn
