#pragma once

#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "engine/reactive/Observable.h"

namespace mageborn {

struct SkillTableData;

// Skill cooldowns. They outlive the battle scene (a map change does not reset them), so they
// count down on the shared routine host.
class SkillCoolTimeManager {
 public:
  // Seconds left per skill id (0 = ready); created on first use and never removed.
  static std::map<int, std::unique_ptr<engine::Observable<float>>> remainCool;
  static std::map<int, engine::RoutineHandle> remainCoolRoutine;

  // Starts the skill's cooldown, reduced by the player's cooldown ability (at least 0.1 s).
  static void SetActiveSkillCool(int skillId, float coolTime);
  static bool HasSkillCooltime(int skillId);
  static float GetSkillCoolTimeMax(const SkillTableData& row);
  // The cell of a skill, created at 0 when missing.
  static engine::Observable<float>& RemainCool(int skillId);
  // Forgets every cooldown (a fresh run of the game); nothing may still watch the cells.
  static void Reset();

 private:
  static engine::Routine CountDown(engine::Component* host, engine::Observable<float>* cell);
  static engine::Ref<engine::Component> host_;
};

}  // namespace mageborn
