/*
 * Holds the attack shapes the skills are made from: forward strike, forward dash, strike around
 * and leap strike. Create picks a skill class by name, Initialize ties the skill to the player,
 * its table row and the caster, and UseSkill runs the shape that the class names. A shape plays
 * the common steps, finds its targets through the caster, moves the player if it has to, and
 * starts the hits there. Initialize must come before any cast, since the shapes use those three
 * pointers unchecked.
 */
#include "game/battle/skills/SkillBase.h"

#include <functional>
#include <map>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/battle/effects/EffectManager.h"
#include "game/battle/player/PlayerMoveController.h"
#include "game/battle/player/PlayerSound.h"
#include "game/battle/player/PlayerStats.h"
#include "game/battle/skills/PlayerSkillCaster.h"
#include "game/battle/skills/SkillCoolTimeManager.h"
#include "game/data/sheets/SkillClasses.h"
#include "game/data/sheets/SkillTableData.h"
#include "game/framework/CommonString.h"
#include "game/framework/RoutineExecuter.h"

namespace mageborn {

namespace {

// Spans the dash: appears where the player was and moves to where it is one frame later.
engine::Routine TrailRoutine(engine::Ref<engine::GameObject> trail, engine::Ref<engine::Component> player) {
  // ForwardDash starts this before it moves the player, so the wait lets the trail be seen at the
  // old place first. Either object may be gone a frame later, hence both checks.
  co_await engine::NextFrame();
  if (trail && player) trail->transform().SetPosition(player->transform().position());
}

}  // namespace

SkillBase::SkillBase(const SkillClass& skillClass)
    : damageApplyInterval(skillClass.damageApplyInterval), skillClass_(skillClass) {}

// Returns null for an unknown class name, which the caster logs and skips.
std::unique_ptr<SkillBase> SkillBase::Create(const std::string& className) {
  const SkillClass* found = SkillClasses::Find(className);
  return found == nullptr ? nullptr : std::make_unique<SkillBase>(*found);
}

// The three pointers are borrowed and must stay valid as long as the skill can be cast.
void SkillBase::Initialize(engine::Transform* player, const SkillTableData* row, PlayerSkillCaster* caster) {
  playerTr = player;
  skillInfo = row;
  playerSkillCaster = caster;
}

// Covers the cooldown only; the caster checks mana itself.
bool SkillBase::CanUseSkill() const { return !SkillCoolTimeManager::HasSkillCooltime(skillInfo->id); }

float SkillBase::GetSkillDamage(const SkillTableData& row) { return PlayerStats::GetSkillDamage(row.id); }

engine::Vec2 SkillBase::Facing() const {
  PlayerMoveController* mover = playerSkillCaster->playerMoveController;
  // Without a mover the skill faces right.
  return mover != nullptr ? mover->Facing() : engine::Vec2{1, 0};
}

void SkillBase::UseSkill() {
  switch (skillClass_.shape) {
    case SkillShape::ForwardStrike:
      ForwardStrike(skillClass_.boxSize);
      break;
    case SkillShape::ForwardDash:
      ForwardDash(skillClass_.boxSize, skillClass_.attractEnemy);
      break;
    case SkillShape::StrikeAround:
      StrikeAround();
      break;
    case SkillShape::LeapStrike:
      for (std::size_t i = 0; i < skillClass_.leapReaches.size(); ++i) {
        // With reaches of 7 and 10 this strikes twice, and only the first pass runs the common
        // steps, so animation, cooldown, effects and sound happen once per cast.
        LeapStrike(skillClass_.leapReaches[i], skillClass_.jumpPower, skillClass_.attractEnemy, i == 0);
      }
      break;
  }
}

// Runs before the target search, so a cast that hits nothing still starts its cooldown.
void SkillBase::CommonSteps() {
  playerSkillCaster->PlayAttackAnim();
  SkillCoolTimeManager::SetActiveSkillCool(skillInfo->id, skillInfo->cooltime);
  const engine::Vec2 at = playerTr->position() + engine::Vec2{0, 0.5f};
  const float facing = Facing().x;
  for (const std::string* name : {&skillInfo->activeeffectname1, &skillInfo->activeeffectname2}) {
    if (name->empty()) continue;
    engine::GameObject* effect = EffectManager::Instance().SpawnEffect(*name, at, playerTr);
    if (effect == nullptr) continue;
    engine::Transform& t = effect->transform();
    // Takes the absolute value first, so the result depends on the facing alone: a width of 2 or
    // -2 becomes -2 when facing is -1.
    t.SetLocalScale({std::abs(t.localScale().x) * facing, t.localScale().y});
    // The second effect sits in front of the character.
    if (name == &skillInfo->activeeffectname2) t.SetDepth(playerTr->depth() + 5.f);
  }
  PlayerSound::Play(playerSkillCaster->engine(), skillInfo->soundname);
}

void SkillBase::StartHits(const std::vector<engine::Collider2D*>& targets, float damage) const {
  // A negative target count is raised to 0 before the cast to an unsigned type, where -1 would
  // become a huge limit. Five targets with a count of 3 give hits on the first three.
  const size_t count = std::min(targets.size(), static_cast<size_t>(std::max(skillInfo->targetcount, 0)));
  for (size_t i = 0; i < count; ++i)
    playerSkillCaster->ApplyDamage(targets[i], *skillInfo, damage, damageApplyInterval);
}

void SkillBase::ForwardStrike(float boxSide) {
  CommonSteps();
  // Here the row's target range is the length of the sweep and `boxSide` its width; LeapStrike
  // uses the range the other way round.
  auto targets =
      playerSkillCaster->GetEnemiesInBoxcast(playerTr->position(), Facing(), skillInfo->targetrange, boxSide);
  playerSkillCaster->SetMoveRestriction(skillInfo->movedelay);
  StartHits(targets, GetSkillDamage(*skillInfo));
}

void SkillBase::ForwardDash(float boxSize, bool attractEnemy) {
  CommonSteps();
  playerSkillCaster->SetMoveRestriction(skillInfo->movedelay);
  const float damage = GetSkillDamage(*skillInfo);
  const engine::Vec2 d = Facing();
  // The start is copied before the player moves, so the box sweep, the wall ray and the trail all
  // begin where the dash began.
  const engine::Vec2 from = playerTr->position();
  auto targets = playerSkillCaster->GetEnemiesInBoxcast(from, d, skillInfo->targetrange, boxSize);
  const engine::Vec2 wall = playerSkillCaster->GetRayHitWallPoint(from, d, skillInfo->targetrange);

  if (engine::GameObject* trail = EffectManager::Instance().SpawnEffect("LightningFloorYellowTrail", from)) {
    // Null: a run without the shared routine host (some tests) starts nothing.
    if (RoutineExecuter* host = RoutineExecuter::InstanceOrNull()) {
      host->StartRoutine(
          TrailRoutine(engine::Ref<engine::GameObject>(trail), engine::Ref<engine::Component>(playerSkillCaster)));
    }
  }
  // The zero vector stands for no wall. From x 2 facing right with a range of 10 the dash ends at
  // 12, or at 7.5 with a wall at x 8.
  const engine::Vec2 to = wall == engine::Vec2{} ? from + d * skillInfo->targetrange : wall;
  playerTr->SetPosition(to);

  const size_t count = std::min(targets.size(), static_cast<size_t>(std::max(skillInfo->targetcount, 0)));
  for (size_t i = 0; i < count; ++i) {
    playerSkillCaster->ApplyDamage(targets[i], *skillInfo, damage, damageApplyInterval);
    engine::GameObject& enemy = targets[i]->gameObject();
    // Pulled monsters land 4 units behind the player: a dash to the right ending at x 12 puts them
    // at x 8. Bosses take the hits but keep their place.
    if (attractEnemy && !enemy.CompareTag(Tags::Boss)) enemy.transform().SetPosition(to - d * 4.f);
  }
}

void SkillBase::StrikeAround() {
  CommonSteps();
  const float damage = GetSkillDamage(*skillInfo);
  // The circle is centred on the player, so facing does not matter here.
  StartHits(playerSkillCaster->GetEnemiesInCircle(playerTr->position(), skillInfo->targetrange), damage);
}

void SkillBase::LeapStrike(float reach, float jumpPower, bool attractEnemy, bool commonSteps) {
  if (commonSteps) CommonSteps();
  // Sweeps straight up for `reach`; the row's target range is the side of the box, so it sets how
  // wide the leap strikes.
  auto targets = playerSkillCaster->GetEnemiesInBoxcast(playerTr->position(), {0, 1}, reach, skillInfo->targetrange);
  playerSkillCaster->SetMoveRestriction(skillInfo->movedelay);
  const float damage = GetSkillDamage(*skillInfo);
  // Each call adds its own push, so a skill with two leaps pushes the player up twice.
  if (PlayerMoveController* mover = playerSkillCaster->playerMoveController) mover->AddForce({0, 1}, jumpPower);
  const size_t count = std::min(targets.size(), static_cast<size_t>(std::max(skillInfo->targetcount, 0)));
  for (size_t i = 0; i < count; ++i) {
    playerSkillCaster->ApplyDamage(targets[i], *skillInfo, damage, damageApplyInterval);
    if (attractEnemy) {
      engine::Transform& t = targets[i]->gameObject().transform();
      // Only x changes, so the monster keeps its height: one at (5, 6) with the player at x 2
      // moves to (2, 6).
      t.SetPosition({playerTr->position().x, t.position().y});
    }
  }
}

}  // namespace mageborn
