#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reactive/Observable.h"
#include "game/framework/SingletonComponent.h"

namespace mageborn {

namespace engine {
class Collider2D;
}
struct SkillTableData;
class PlayerMoveController;
class SkillBase;

// Casts skills: the cooldown and mana checks, and the targeting and hit services the skill
// behaviours share. Hit sequences run here, so a scene change ends them.
class PlayerSkillCaster : public SingletonComponent<PlayerSkillCaster> {
 public:
  static constexpr const char* wallString = "Wall";

  // `playerMoveController`: the mage's mover, which the skills push and read the facing of.
  // Auto-hunt's mode, read only: a cast it cannot afford is refused without the mana notice.
  PlayerSkillCaster(PlayerMoveController& playerMoveController, const engine::Observable<bool>& autoMode);
  ~PlayerSkillCaster() override;

  std::map<int, std::unique_ptr<SkillBase>> UserSkills;
  bool isSkillMoveRestriction = false;
  PlayerMoveController* const playerMoveController;

  bool UseSkill(int skillId);
  void SetMoveRestriction(float seconds);
  std::vector<engine::Collider2D*> GetEnemiesInCircle(engine::Vec2 origin, float radius) const;
  std::vector<engine::Collider2D*> GetEnemiesInBoxcast(engine::Vec2 origin, engine::Vec2 direction, float length,
                                                       float size) const;
  // The point just before the first wall on the way, or the zero vector when none is in the way.
  engine::Vec2 GetRayHitWallPoint(engine::Vec2 origin, engine::Vec2 direction, float length) const;
  void ApplyDamage(engine::Collider2D* target, const SkillTableData& row, float damage, float interval);
  void PlayAttackAnim();

 protected:
  void Awake() override;

 private:
  const engine::Observable<bool>& autoMode_;
  engine::Routine MoveRestrictionRoutine(float seconds);
  engine::Routine HitRoutine(engine::Ref<engine::GameObject> target, const SkillTableData* row, float damage,
                             float interval);
};

}  // namespace mageborn
