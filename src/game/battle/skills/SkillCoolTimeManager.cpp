/*
 * Keeps one observable cell of seconds left per skill and counts it down with a routine on the
 * shared host. A cast starts the countdown through SetActiveSkillCool, CountDown lowers the cell
 * frame by frame, and HasSkillCooltime reads it. The routines hold raw pointers to the cells, so a
 * cell must stay in its map for as long as its countdown runs.
 */
#include "game/battle/skills/SkillCoolTimeManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/battle/player/PlayerStats.h"
#include "game/data/sheets/SkillTableData.h"
#include "game/framework/RoutineExecuter.h"

namespace mageborn {

engine::Observable<float>& SkillCoolTimeManager::RemainCool(int skillId) {
  auto& cell = Instance().remainCool_[skillId];
  if (!cell) cell = std::make_unique<engine::Observable<float>>(0.f);
  return *cell;
}

bool SkillCoolTimeManager::HasCell(int skillId) { return Instance().remainCool_.contains(skillId); }

void SkillCoolTimeManager::SetActiveSkillCool(int skillId, float coolTime) {
  SkillCoolTimeManager& self = Instance();
  const float duration = PlayerStats::GetReducedCoolTime(coolTime);
  engine::Observable<float>& cell = RemainCool(skillId);
  engine::RoutineHandle& running = self.remainCoolRoutine_[skillId];
  // A second start must end the old countdown first, or two routines would lower the same cell and
  // it would run out too fast.
  if (engine::Component* host = self.host_.get(); host != nullptr && running) host->StopRoutine(running);
  running = {};

  // Null: a run without the shared routine host (some tests) starts nothing.
  RoutineExecuter* executer = RoutineExecuter::InstanceOrNull();
  if (executer == nullptr) {
    engine::Log::Warning("SkillCoolTimeManager: no routine host, cooldown of {} not started", skillId);
    return;
  }
  if (self.host_.get() != executer) {
    // A new host (a new run) knows nothing of the old handles.
    for (auto& [id, handle] : self.remainCoolRoutine_) handle = {};
    self.host_ = engine::Ref<engine::Component>(executer);
  }
  cell.Set(duration);
  running = executer->StartRoutine(CountDown(executer, &cell));
}

engine::Routine SkillCoolTimeManager::CountDown(engine::Component* host, engine::Observable<float>* cell) {
  while (true) {
    co_await engine::NextFrame();
    if (cell->Value() > 0.f) cell->Set(cell->Value() - host->time().deltaTime());
    // With 0.01 s left and a 0.016 s frame the subtraction gives -0.006, so the cell is put back
    // to exactly 0 and the routine ends.
    if (cell->Value() <= 0.f) {
      cell->Set(0.f);
      co_return;
    }
  }
}

bool SkillCoolTimeManager::HasSkillCooltime(int skillId) {
  const auto& cells = Instance().remainCool_;
  // find adds no entry, so asking about a skill without a cell does not create one.
  auto it = cells.find(skillId);
  return it != cells.end() && it->second->Value() > 0.f;
}

float SkillCoolTimeManager::GetSkillCoolTimeMax(const SkillTableData& row) { return row.cooltime; }

void SkillCoolTimeManager::Reset() {
  SkillCoolTimeManager& self = Instance();
  // The routines stop before the cells they point to are freed below.
  if (engine::Component* host = self.host_.get()) {
    for (auto& [id, handle] : self.remainCoolRoutine_) host->StopRoutine(handle);
  }
  self.remainCoolRoutine_.clear();
  self.remainCool_.clear();
  self.host_.Reset();
}

}  // namespace mageborn
