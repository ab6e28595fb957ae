#include "game/battle/skills/SkillCoolTimeManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/battle/player/PlayerStats.h"
#include "game/data/sheets/SkillTableData.h"
#include "game/framework/RoutineExecuter.h"

namespace mageborn {

std::map<int, std::unique_ptr<engine::Observable<float>>> SkillCoolTimeManager::remainCool;
std::map<int, engine::RoutineHandle> SkillCoolTimeManager::remainCoolRoutine;
engine::Ref<engine::Component> SkillCoolTimeManager::host_;

engine::Observable<float>& SkillCoolTimeManager::RemainCool(int skillId) {
  auto& cell = remainCool[skillId];
  if (!cell) cell = std::make_unique<engine::Observable<float>>(0.f);
  return *cell;
}

void SkillCoolTimeManager::SetActiveSkillCool(int skillId, float coolTime) {
  const float duration = PlayerStats::GetReducedCoolTime(coolTime);
  engine::Observable<float>& cell = RemainCool(skillId);
  engine::RoutineHandle& running = remainCoolRoutine[skillId];
  if (engine::Component* host = host_.get(); host != nullptr && running) host->StopRoutine(running);
  running = {};

  RoutineExecuter* executer = RoutineExecuter::InstanceOrNull();
  if (executer == nullptr) {
    engine::Log::Warning("SkillCoolTimeManager: no routine host, cooldown of {} not started", skillId);
    return;
  }
  if (host_.get() != executer) {
    // A new host (a new run) knows nothing of the old handles.
    for (auto& [id, handle] : remainCoolRoutine) handle = {};
    host_ = engine::Ref<engine::Component>(executer);
  }
  cell.Set(duration);
  running = executer->StartRoutine(CountDown(executer, &cell));
}

engine::Routine SkillCoolTimeManager::CountDown(engine::Component* host, engine::Observable<float>* cell) {
  while (true) {
    co_await engine::NextFrame();
    if (cell->Value() > 0.f) cell->Set(cell->Value() - host->time().deltaTime());
    if (cell->Value() <= 0.f) {
      cell->Set(0.f);
      co_return;
    }
  }
}

bool SkillCoolTimeManager::HasSkillCooltime(int skillId) {
  auto it = remainCool.find(skillId);
  return it != remainCool.end() && it->second->Value() > 0.f;
}

float SkillCoolTimeManager::GetSkillCoolTimeMax(const SkillTableData& row) { return row.cooltime; }

void SkillCoolTimeManager::Reset() {
  if (engine::Component* host = host_.get()) {
    for (auto& [id, handle] : remainCoolRoutine) host->StopRoutine(handle);
  }
  remainCoolRoutine.clear();
  remainCool.clear();
  host_.Reset();
}

}  // namespace mageborn
