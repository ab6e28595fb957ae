/*
 * Owns the player's skills and decides whether a cast goes ahead. Awake builds one skill object
 * per table row. UseSkill then checks the cooldown and mana, takes the cost and hands over to the
 * skill, which calls back into this class for target searches, movement locks, the attack
 * animation and damage. Damage runs as one routine per target, spreading the row's hits over time.
 * The skill starts its own cooldown, so the caster only has to read it.
 */
#include "game/battle/skills/PlayerSkillCaster.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle/effects/EffectManager.h"
#include "game/battle/player/PlayerMoveController.h"
#include "game/battle/player/PlayerStatusController.h"
#include "game/battle/player/PlayerViewController.h"
#include "game/battle/skills/SkillBase.h"
#include "game/battle/world/AgentHpController.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/LayerMasks.h"
#include "game/framework/PopupManager.h"

namespace mageborn {

// The auto mode is kept as a reference, so the observable must outlive the caster.
PlayerSkillCaster::PlayerSkillCaster(PlayerMoveController& playerMoveController,
                                     const engine::Observable<bool>& autoMode)
    : SingletonComponent(false), playerMoveController(&playerMoveController), autoMode_(autoMode) {}
PlayerSkillCaster::~PlayerSkillCaster() = default;

void PlayerSkillCaster::Awake() {
  SingletonComponent::Awake();
  for (const SkillTableData& row : TableManager::Instance().SkillTable().dataArray) {
    std::unique_ptr<SkillBase> skill = SkillBase::Create(row.skillclassname);
    // A row with no matching behaviour is logged and left out, so casting its id later simply
    // returns false.
    if (!skill) {
      engine::Log::Error("PlayerSkillCaster: skill {} names no behaviour ({})", row.id, row.skillclassname);
      continue;
    }
    // The skill keeps the row's address, so the table's array must not be rebuilt while skills
    // exist. The caster's own transform serves as the player's position.
    skill->Initialize(&transform(), &row, this);
    UserSkills[row.id] = std::move(skill);
  }
}

// Returns true only when the skill was cast. Each refusal comes before the mana is taken, so a
// false result costs nothing.
bool PlayerSkillCaster::UseSkill(int skillId) {
  auto it = UserSkills.find(skillId);
  if (it == UserSkills.end()) return false;
  if (!it->second->CanUseSkill()) return false;
  UserInfoTable& userInfo = DatabaseManager::Instance().userInfoTable;
  const float cost = it->second->skillInfo->usecost;
  // Mana equal to the cost is enough: 30 mana pays for a cost of 30.
  if (userInfo.Value(UserInfoTable::Mp) < cost) {
    if (!autoMode_.Value()) {
      // Null: a field built for a test may have no popups.
      if (auto* popups = PopupManager::InstanceOrNull()) popups->ShowAlarmMessage("마나가 부족합니다");
    }
    return false;
  }
  // Null: no mage in a field built without one, or once it is gone.
  if (auto* status = PlayerStatusController::InstanceOrNull()) {
    // The status controller takes a change, hence the minus sign, while the fallback below writes
    // the new total.
    status->UpdateMp(-cost);
  } else {
    userInfo.SetLocal(UserInfoTable::Mp, userInfo.Value(UserInfoTable::Mp) - cost);
  }
  it->second->UseSkill();
  return true;
}

void PlayerSkillCaster::SetMoveRestriction(float seconds) {
  // A delay of zero means the skill has no lock, so the flag is never raised for it.
  if (seconds == 0.f) return;
  StartRoutine(MoveRestrictionRoutine(seconds));
}

// Overlapping locks are not counted: the first to end frees the player.
engine::Routine PlayerSkillCaster::MoveRestrictionRoutine(float seconds) {
  isSkillMoveRestriction = true;
  co_await engine::Wait(seconds);
  isSkillMoveRestriction = false;
}

std::vector<engine::Collider2D*> PlayerSkillCaster::GetEnemiesInCircle(engine::Vec2 origin, float radius) const {
  return scene().System<engine::PhysicsWorld>().OverlapCircleAll(origin, radius,
                                                                 static_cast<uint32_t>(LayerMasks::EnemyLayerMask));
}

std::vector<engine::Collider2D*> PlayerSkillCaster::GetEnemiesInBoxcast(engine::Vec2 origin, engine::Vec2 direction,
                                                                        float length, float size) const {
  // Sweeps an unrotated square of side `size` over `length`, looking at the enemy layers only.
  std::vector<engine::RaycastHit2D> hits = scene().System<engine::PhysicsWorld>().BoxCastAll(
      origin, {size, size}, 0.f, direction, length, static_cast<uint32_t>(LayerMasks::EnemyLayerMask));
  std::vector<engine::Collider2D*> out;
  out.reserve(hits.size());
  for (const auto& h : hits) out.push_back(h.collider);
  return out;
}

engine::Vec2 PlayerSkillCaster::GetRayHitWallPoint(engine::Vec2 origin, engine::Vec2 direction, float length) const {
  const uint32_t mask = static_cast<uint32_t>(LayerMasks::PlatformLayerMask_Ray | LayerMasks::EnemyWallLayerMask);
  for (const auto& hit : scene().System<engine::PhysicsWorld>().RaycastAll(origin, direction, length, mask)) {
    // The mask also lets through colliders that are not walls, so the tag decides. The point is
    // pulled back half a unit: a ray going right that meets a wall at x 10 gives 9.5. Normalizing
    // keeps that gap the same for a direction of any length.
    if (hit.collider->gameObject().CompareTag(wallString)) return hit.point - direction.Normalized() * 0.5f;
  }
  // ForwardDash compares against this zero vector to learn that the way is clear.
  return {};
}

void PlayerSkillCaster::ApplyDamage(engine::Collider2D* target, const SkillTableData& row, float damage,
                                    float interval) {
  if (target == nullptr) return;
  // The target is passed as a Ref because the monster may be gone before the last hit. The row is
  // passed by address and must outlive the routine.
  StartRoutine(HitRoutine(engine::Ref<engine::GameObject>(&target->gameObject()), &row, damage, interval));
}

engine::Routine PlayerSkillCaster::HitRoutine(engine::Ref<engine::GameObject> target, const SkillTableData* row,
                                              float damage, float interval) {
  // A hit count of 3 with an interval of 0.07 strikes at about 0, 0.07 and 0.14 seconds. A count
  // of zero or less strikes nothing.
  for (int hit = 0; hit < row->hitcount; ++hit) {
    engine::GameObject* object = target.get();
    // Looked up again for each hit, since the monster can be destroyed or switched off during the
    // wait.
    if (object == nullptr || !object->activeInHierarchy()) co_return;
    AgentHpController* hp = object->GetComponent<AgentHpController>();
    // The collider may sit on a child of the object that holds the health.
    if (hp == nullptr) hp = object->GetComponentInParent<AgentHpController>();
    if (hp == nullptr) co_return;
    // Knock back once per sequence, not on each hit.
    if (hit == 0) hp->SetKnockBack();
    hp->UpdateHp(-damage);
    if (!row->hiteffectname.empty()) {
      const float angle = random().Range(0.f, 6.2831853f);
      // The square root spreads the effects evenly over a disc of radius 0.5; a plain random
      // radius would crowd them at the centre. The disc is centred 0.3 above the target's
      // position.
      const float r = 0.5f * std::sqrt(random().Value());
      const engine::Vec2 offset{std::cos(angle) * r, 0.3f + std::sin(angle) * r};
      if (engine::GameObject* effect =
              EffectManager::Instance().SpawnEffect(row->hiteffectname, object->transform().position() + offset)) {
        effect->transform().SetDepth(object->transform().depth() + 2.f);  // in front of the monster
      }
    }
    co_await engine::Wait(interval);
  }
}

void PlayerSkillCaster::PlayAttackAnim() {
  // Null: while the mage is being built or torn down.
  if (auto* view = PlayerViewController::InstanceOrNull()) view->SetCurrentAnimation(AnimState::attack);
}

}  // namespace mageborn
