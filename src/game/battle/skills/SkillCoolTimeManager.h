#pragma once

#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "engine/reactive/Observable.h"
#include "game/framework/Singleton.h"

namespace mageborn {

struct SkillTableData;

// Skill cooldowns. They outlive the battle scene (a map change does not reset them), so they
// count down on the shared routine host. The cells belong to the one manager object; callers
// only go through the functions below.
class SkillCoolTimeManager : private Singleton<SkillCoolTimeManager> {
 public:
  // Starts the skill's cooldown, reduced by the player's cooldown ability (at least 0.1 s).
  static void SetActiveSkillCool(int skillId, float coolTime);
  static bool HasSkillCooltime(int skillId);
  static float GetSkillCoolTimeMax(const SkillTableData& row);
  // The cell of a skill (seconds left, 0 = ready), created at 0 when missing and never removed.
  static engine::Observable<float>& RemainCool(int skillId);
  // Whether the skill has had a cell made yet.
  static bool HasCell(int skillId);
  // Forgets every cooldown (a fresh run of the game); nothing may still watch the cells.
  static void Reset();

 private:
  friend class Singleton<SkillCoolTimeManager>;
  SkillCoolTimeManager() = default;
  static engine::Routine CountDown(engine::Component* host, engine::Observable<float>* cell);

  std::map<int, std::unique_ptr<engine::Observable<float>>> remainCool_;
  std::map<int, engine::RoutineHandle> remainCoolRoutine_;
  engine::Ref<engine::Component> host_;
};

}  // namespace mageborn
