/*
 * Drives the raid boss's look, damage and attacks. Awake builds the skeleton and its animation
 * state, which Update poses each frame. Enabling the boss starts two routines: one refreshes the
 * damage of its body and strike zones from the hit points left, the other runs a random attack
 * pattern, then the attack animation, over and over. Engage must come before the boss is enabled
 * for its first damage to be more than zero, since the row and the remaining hit points come from
 * there.
 */
#include "game/modes/SingleRaidEnemy.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SkeletonRenderer.h"
#include "game/battle/world/AgentHpController.h"
#include "game/battle/world/AlarmHitObject.h"
#include "game/battle/world/EnemyHitObject.h"
#include "game/data/sheets/BossTableData.h"
#include "game/framework/SoundManager.h"

namespace mageborn {

// The definition is a by-value copy, but its single parts are references, so the addresses taken
// here are those of the real objects and stay valid after the copy is gone. The clock seed gives
// each boss its own sequence of choices.
SingleRaidEnemy::SingleRaidEnemy(Definition definition)
    : agentHpController(&definition.agentHpController),
      hitObject(&definition.hitObject),
      alarmHitObject_1(std::move(definition.alarmHitObject_1)),
      alarmHitObject_2(&definition.alarmHitObject_2),
      alarmHitObject_3(&definition.alarmHitObject_3),
      alarmHitObject_4(&definition.alarmHitObject_4),
      attack2SpawnPos(std::move(definition.attack2SpawnPos)),
      alarmHitObjectSpawnPos(std::move(definition.alarmHitObjectSpawnPos)),
      atk_minPos(definition.atk_minPos),
      atk_maxPos(definition.atk_maxPos),
      skeletonName(std::move(definition.skeletonName)),
      drawScale(definition.drawScale),
      patternRandom_(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {}
// Defined here because the header only declares AnimationState, and the unique_ptr needs the full
// type to destroy it.
SingleRaidEnemy::~SingleRaidEnemy() = default;

void SingleRaidEnemy::Awake() {
  // These are the zones whose damage ApplyBossDamage sets; an alarm from the definition that is
  // not among the boss's children is not reached by it.
  enemyHitObjects = gameObject().GetComponentsInChildren<AlarmHitObject>(true);
  auto* renderer = gameObject().GetComponentInChildren<engine::SkeletonRenderer>(true);
  if (auto data = LookData()) {
    skeleton_ = std::make_shared<engine::Skeleton>(data);
    skeleton_->scale = {drawScale, drawScale};
    state_ = std::make_unique<engine::AnimationState>(*data);
    if (renderer != nullptr) renderer->SetSkeleton(skeleton_);
    Play("Idle", true);
  }
}

// Preload and Awake share this, so whichever comes first reads the file and the other gets the
// cached data. A failed read or parse leaves data_ null: the boss then has no skeleton, Play and
// Update do nothing, and the next call tries again.
std::shared_ptr<const engine::SkeletonData> SingleRaidEnemy::LookData() {
  if (data_) return data_;
  const std::string path = "skeletons/" + skeletonName + ".json";
  if (auto text = engine().resources().ReadText(path)) {
    try {
      data_ = std::make_shared<const engine::SkeletonData>(engine::SkeletonData::Parse(*text));
    } catch (const std::exception& e) {
      engine::Log::Error("SingleRaidEnemy: {}: {}", path, e.what());
    }
  }
  return data_;
}

void SingleRaidEnemy::Preload(engine::Renderer& renderer) {
  auto* drawer = gameObject().GetComponentInChildren<engine::SkeletonRenderer>(true);
  if (auto data = LookData(); data && drawer != nullptr) drawer->PreloadImages(renderer, *data);
}

void SingleRaidEnemy::OnEnable() {
  // Its own hit points never run out: the raid counts the damage instead.
  agentHpController->Initialize(nullptr, std::numeric_limits<float>::max());
  // Set before the routines start, so that the first ApplyBossDamage replaces this value and not
  // the other way round.
  for (AlarmHitObject* alarm : enemyHitObjects) alarm->SetDamage(1.0f);
  StartRoutine(DamageRoutine());
  StartRoutine(PatternRoutine());
}

void SingleRaidEnemy::Update() {
  if (!skeleton_ || !state_) return;
  state_->Update(time().deltaTime());
  // An animation changes only what it has keys for, so without the reset parts moved by the
  // previous one would stay displaced. World transforms come last because they are worked out from
  // the pose just applied.
  skeleton_->SetToSetupPose();
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
}

// A name the skeleton lacks is ignored and the current animation goes on.
void SingleRaidEnemy::Play(const std::string& animation, bool loop) {
  if (state_ != nullptr && skeleton_ != nullptr && skeleton_->Data().FindAnimation(animation) != nullptr) {
    state_->SetAnimation(0, animation, loop);
  }
}

std::string SingleRaidEnemy::CurrentAnimation() const { return state_ != nullptr ? state_->CurrentName(0) : ""; }

// With 1000 hit points, 250 left and a range of 10 to 50, t is 0.75 and the damage 40. The clamp
// holds the result in the range when the last blow takes the remainder below zero, and a row
// without hit points gives the maximum. Engage sets the row and the remainder together, so one
// null check covers both.
float SingleRaidEnemy::BossDamage() const {
  if (bossTableData_ == nullptr) return 0.0f;
  const BossTableData& row = *bossTableData_;
  const float remain = remainHp_->Value();
  const float t = row.hp > 0 ? std::clamp(1.0f - remain / row.hp, 0.0f, 1.0f) : 1.0f;
  return row.attackpowermin + (row.attackpowermax - row.attackpowermin) * t;
}

void SingleRaidEnemy::ApplyBossDamage() {
  const float damage = BossDamage();
  hitObject->damage = damage;
  for (AlarmHitObject* alarm : enemyHitObjects) alarm->SetDamage(damage);
}

engine::Vec2 SingleRaidEnemy::NextAttack2Position() {
  ++attack2Count;
  if (attack2SpawnPos.empty()) return transform().position();
  // The count is raised first, so runs 3, 6 and 9 take the last point; the other runs draw from
  // the whole list, the last point included.
  if (attack2Count % 3 == 0) return attack2SpawnPos.back();
  return attack2SpawnPos[static_cast<size_t>(patternRandom_.Range(0, static_cast<int>(attack2SpawnPos.size())))];
}

engine::Routine SingleRaidEnemy::DamageRoutine() {
  // Damage therefore rises in steps and can lag behind the lost hit points by up to one interval.
  while (true) {
    ApplyBossDamage();
    co_await engine::Wait(DamageUpdateSeconds);
  }
}

// The name is taken by value so that the coroutine owns it through the wait; a reference to the
// caller's temporary would dangle.
engine::Routine SingleRaidEnemy::SoundAfter(double seconds, std::string name) {
  co_await engine::Wait(seconds);
  // Null: silent where no sound manager was made (scenes built for a test or a tool).
  if (SoundManager* sound = SoundManager::InstanceOrNull()) sound->PlaySound(name);
}

engine::Routine SingleRaidEnemy::Pattern(int pattern) {
  switch (pattern) {
    case 1: {
      // The upper bound of the integer Range is exclusive, hence the + 1 for five to nine strikes.
      const int count = patternRandom_.Range(Pattern1MinCount, Pattern1MaxCount + 1);
      std::vector<AlarmHitObject*> order = alarmHitObject_1;
      // A Fisher-Yates shuffle of a copy: each step swaps the last open place with a random one up
      // to and including itself. Taking zones from the front then uses none twice in a run.
      for (size_t i = order.size(); i > 1; --i) {
        std::swap(order[i - 1], order[static_cast<size_t>(patternRandom_.Range(0, static_cast<int>(i)))]);
      }
      const int strikes = std::min(count, static_cast<int>(order.size()));
      for (int i = 0; i < strikes; ++i) {
        AlarmHitObject* alarm = order[static_cast<size_t>(i)];
        const float x = patternRandom_.Range(atk_minPos.x, atk_maxPos.x);
        alarm->transform().SetPosition({x, alarm->transform().position().y});
        alarm->AttackStart();
        // Started on its own, not awaited, so the sound comes a second later while further strikes
        // go on.
        StartRoutine(SoundAfter(1.0, "BossSkill1"));
        // The gap follows the rolled count, not the zones available: a count of 8 with 5 zones
        // makes 5 strikes 0.125 seconds apart.
        co_await engine::Wait(1.0 / count);
      }
      break;
    }
    case 2:
      alarmHitObject_2->transform().SetPosition(NextAttack2Position());
      alarmHitObject_2->AttackStart();
      StartRoutine(SoundAfter(1.0, "BossSkill2"));
      co_await engine::Wait(1.0);
      break;
    case 3:
      // Without points the strike is left out, but the sound and the wait remain, so the rhythm
      // holds.
      if (!alarmHitObjectSpawnPos.empty()) {
        alarmHitObject_3->transform().SetPosition(alarmHitObjectSpawnPos[static_cast<size_t>(
            patternRandom_.Range(0, static_cast<int>(alarmHitObjectSpawnPos.size())))]);
        alarmHitObject_3->AttackStart();
      }
      StartRoutine(SoundAfter(1.0, "BossSkill3"));
      co_await engine::Wait(1.5);
      break;
    // Pattern 4 sets no position, so its zone strikes from wherever it stands.
    default:
      alarmHitObject_4->AttackStart();
      StartRoutine(SoundAfter(1.0, "BossSkill3"));
      co_await engine::Wait(1.5);
      break;
  }
}

engine::Routine SingleRaidEnemy::PatternRoutine() {
  ApplyBossDamage();
  co_await engine::Wait(2.0);
  while (true) {
    // Draws 1 to 4. The pattern's own waits finish before the attack animation starts, and that
    // gets a second before Idle returns.
    co_await Pattern(patternRandom_.Range(1, 5));
    Play("attack", false);
    co_await engine::Wait(1.0);
    Play("Idle", true);
  }
}

}  // namespace mageborn
