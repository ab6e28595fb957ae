#include "game/battle/skills/SkillBase.h"

#include <functional>
#include <map>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/battle/effects/EffectManager.h"
#include "game/battle/player/PlayerMoveController.h"
#include "game/battle/skills/PlayerSkillCaster.h"
#include "game/battle/player/PlayerSound.h"
#include "game/battle/player/PlayerStats.h"
#include "game/battle/skills/Skill0.h"
#include "game/battle/skills/Skill1.h"
#include "game/battle/skills/Skill10.h"
#include "game/battle/skills/Skill11.h"
#include "game/battle/skills/Skill12.h"
#include "game/battle/skills/Skill2.h"
#include "game/battle/skills/Skill3.h"
#include "game/battle/skills/Skill4.h"
#include "game/battle/skills/Skill5.h"
#include "game/battle/skills/Skill6.h"
#include "game/battle/skills/Skill7.h"
#include "game/battle/skills/Skill8.h"
#include "game/battle/skills/Skill9.h"
#include "game/battle/skills/SkillCoolTimeManager.h"
#include "game/data/sheets/SkillTableData.h"
#include "game/framework/RoutineExecuter.h"
#include "game/framework/CommonString.h"

namespace mageborn {

namespace {

template <class T>
std::unique_ptr<SkillBase> Make() {
  return std::make_unique<T>();
}

// Spans the dash: appears where the player was and moves to where it is one frame later.
engine::Routine TrailRoutine(engine::Ref<engine::GameObject> trail, engine::Ref<engine::Component> player) {
  co_await engine::NextFrame();
  if (trail && player) trail->transform().SetPosition(player->transform().position());
}

}  // namespace

std::unique_ptr<SkillBase> SkillBase::Create(const std::string& className) {
  static const std::map<std::string, std::function<std::unique_ptr<SkillBase>()>> classes = {
      {"Skill0", Make<Skill0>},   {"Skill1", Make<Skill1>},   {"Skill2", Make<Skill2>},   {"Skill3", Make<Skill3>},
      {"Skill4", Make<Skill4>},   {"Skill5", Make<Skill5>},   {"Skill6", Make<Skill6>},   {"Skill7", Make<Skill7>},
      {"Skill8", Make<Skill8>},   {"Skill9", Make<Skill9>},   {"Skill10", Make<Skill10>}, {"Skill11", Make<Skill11>},
      {"Skill12", Make<Skill12>},
  };
  auto it = classes.find(className);
  return it == classes.end() ? nullptr : it->second();
}

void SkillBase::Initialize(engine::Transform* player, const SkillTableData* row, PlayerSkillCaster* caster) {
  playerTr = player;
  skillInfo = row;
  playerSkillCaster = caster;
}

bool SkillBase::CanUseSkill() const { return !SkillCoolTimeManager::HasSkillCooltime(skillInfo->id); }

float SkillBase::GetSkillDamage(const SkillTableData& row) { return PlayerStats::GetSkillDamage(row.id); }

engine::Vec2 SkillBase::Facing() const {
  PlayerMoveController* mover = playerSkillCaster->playerMoveController;
  return mover != nullptr ? mover->Facing() : engine::Vec2{1, 0};
}

void SkillBase::UseSkill() {
  playerSkillCaster->PlayAttackAnim();
  SkillCoolTimeManager::SetActiveSkillCool(skillInfo->id, skillInfo->cooltime);
  const engine::Vec2 at = playerTr->position() + engine::Vec2{0, 0.5f};
  const float facing = Facing().x;
  for (const std::string* name : {&skillInfo->activeeffectname1, &skillInfo->activeeffectname2}) {
    if (name->empty()) continue;
    engine::GameObject* effect = EffectManager::Instance().SpawnEffect(*name, at, playerTr);
    if (effect == nullptr) continue;
    engine::Transform& t = effect->transform();
    t.SetLocalScale({std::abs(t.localScale().x) * facing, t.localScale().y});
    // The second effect sits in front of the character.
    if (name == &skillInfo->activeeffectname2) t.SetDepth(playerTr->depth() + 5.f);
  }
  PlayerSound::Play(playerSkillCaster->engine(), skillInfo->soundname);
}

void SkillBase::StartHits(const std::vector<engine::Collider2D*>& targets, float damage) const {
  const size_t count = std::min(targets.size(), static_cast<size_t>(std::max(skillInfo->targetcount, 0)));
  for (size_t i = 0; i < count; ++i) playerSkillCaster->ApplyDamage(targets[i], *skillInfo, damage, damageApplyInterval);
}

void SkillBase::ForwardStrike(float boxSide) {
  SkillBase::UseSkill();
  auto targets = playerSkillCaster->GetEnemiesInBoxcast(playerTr->position(), Facing(), skillInfo->targetrange, boxSide);
  playerSkillCaster->SetMoveRestriction(skillInfo->movedelay);
  StartHits(targets, GetSkillDamage(*skillInfo));
}

void SkillBase::ForwardDash(float boxSize, bool attractEnemy) {
  SkillBase::UseSkill();
  playerSkillCaster->SetMoveRestriction(skillInfo->movedelay);
  const float damage = GetSkillDamage(*skillInfo);
  const engine::Vec2 d = Facing();
  const engine::Vec2 from = playerTr->position();
  auto targets = playerSkillCaster->GetEnemiesInBoxcast(from, d, skillInfo->targetrange, boxSize);
  const engine::Vec2 wall = playerSkillCaster->GetRayHitWallPoint(from, d, skillInfo->targetrange);

  if (engine::GameObject* trail = EffectManager::Instance().SpawnEffect("LightningFloorYellowTrail", from)) {
    if (RoutineExecuter* host = RoutineExecuter::InstanceOrNull()) {
      host->StartRoutine(TrailRoutine(engine::Ref<engine::GameObject>(trail),
                                      engine::Ref<engine::Component>(playerSkillCaster)));
    }
  }
  const engine::Vec2 to = wall == engine::Vec2{} ? from + d * skillInfo->targetrange : wall;
  playerTr->SetPosition(to);

  const size_t count = std::min(targets.size(), static_cast<size_t>(std::max(skillInfo->targetcount, 0)));
  for (size_t i = 0; i < count; ++i) {
    playerSkillCaster->ApplyDamage(targets[i], *skillInfo, damage, damageApplyInterval);
    engine::GameObject& enemy = targets[i]->gameObject();
    if (attractEnemy && !enemy.CompareTag(Tags::Boss)) enemy.transform().SetPosition(to - d * 4.f);
  }
}

void SkillBase::StrikeAround() {
  SkillBase::UseSkill();
  const float damage = GetSkillDamage(*skillInfo);
  StartHits(playerSkillCaster->GetEnemiesInCircle(playerTr->position(), skillInfo->targetrange), damage);
}

void SkillBase::LeapStrike(float reach, float jumpPower, bool attractEnemy, bool commonSteps) {
  if (commonSteps) SkillBase::UseSkill();
  auto targets = playerSkillCaster->GetEnemiesInBoxcast(playerTr->position(), {0, 1}, reach, skillInfo->targetrange);
  playerSkillCaster->SetMoveRestriction(skillInfo->movedelay);
  const float damage = GetSkillDamage(*skillInfo);
  if (PlayerMoveController* mover = playerSkillCaster->playerMoveController) mover->AddForce({0, 1}, jumpPower);
  const size_t count = std::min(targets.size(), static_cast<size_t>(std::max(skillInfo->targetcount, 0)));
  for (size_t i = 0; i < count; ++i) {
    playerSkillCaster->ApplyDamage(targets[i], *skillInfo, damage, damageApplyInterval);
    if (attractEnemy) {
      engine::Transform& t = targets[i]->gameObject().transform();
      t.SetPosition({playerTr->position().x, t.position().y});
    }
  }
}

}  // namespace mageborn
