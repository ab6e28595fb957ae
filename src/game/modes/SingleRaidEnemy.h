#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/reactive/Observable.h"

namespace mageborn {

namespace engine {
class AnimationState;
class Renderer;
class Skeleton;
struct SkeletonData;
}  // namespace engine

class AgentHpController;
class AlarmHitObject;
class EnemyHitObject;
struct BossTableData;

// The raid boss: it cannot die, hits harder as it loses hit points and cycles through four
// telegraphed attacks. Its choices come from a generator of its own, so they never disturb the
// game's other randomness.
class SingleRaidEnemy : public engine::Component {
 public:
  static constexpr double DamageUpdateSeconds = 5.0;
  static constexpr int Pattern1MinCount = 5;
  static constexpr int Pattern1MaxCount = 9;

  // Its look, body and strike zones, and the map's points the strikes land on.
  struct Definition {
    std::string skeletonName;
    AgentHpController& agentHpController;
    EnemyHitObject& hitObject;
    std::vector<AlarmHitObject*> alarmHitObject_1;  // pattern 1's row of strikes
    AlarmHitObject& alarmHitObject_2;
    AlarmHitObject& alarmHitObject_3;
    AlarmHitObject& alarmHitObject_4;  // the sweep in front of it
    std::vector<engine::Vec2> attack2SpawnPos;
    std::vector<engine::Vec2> alarmHitObjectSpawnPos;
    engine::Vec2 atk_minPos;  // the strip pattern 1 strikes along
    engine::Vec2 atk_maxPos;
    float drawScale = 1;  // of the skeleton as its file draws it
  };

  AgentHpController* const agentHpController;
  std::vector<AlarmHitObject*> enemyHitObjects;
  EnemyHitObject* const hitObject;
  const std::vector<AlarmHitObject*> alarmHitObject_1;
  AlarmHitObject* const alarmHitObject_2;
  AlarmHitObject* const alarmHitObject_3;
  AlarmHitObject* const alarmHitObject_4;
  const std::vector<engine::Vec2> attack2SpawnPos;
  const std::vector<engine::Vec2> alarmHitObjectSpawnPos;
  const engine::Vec2 atk_minPos;
  const engine::Vec2 atk_maxPos;
  int attack2Count = 0;
  const std::string skeletonName;
  const float drawScale;

  // The raid gives the fight's row and its count of the hit points left as the fight begins
  // (it reads the row only then); both outlive the boss.
  void Engage(const BossTableData& row, const engine::Observable<float>& remainHp) {
    bossTableData_ = &row;
    remainHp_ = &remainHp;
  }

  // attackpowermin at full hit points up to attackpowermax at none; nothing before the fight.
  float BossDamage() const;
  void ApplyBossDamage();
  // Pattern 2's point for its next run: every third run the last of the list.
  engine::Vec2 NextAttack2Position();
  engine::Random& patternRandom() { return patternRandom_; }
  // The animation the boss plays now, or empty before its skeleton is read.
  std::string CurrentAnimation() const;
  // Reads the boss's skeleton and pictures ahead of its first appearance.
  void Preload(engine::Renderer& renderer);

  explicit SingleRaidEnemy(Definition definition);
  ~SingleRaidEnemy() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine DamageRoutine();
  engine::Routine PatternRoutine();
  engine::Routine Pattern(int pattern);
  engine::Routine SoundAfter(double seconds, std::string name);
  void Play(const std::string& animation, bool loop);
  std::shared_ptr<const engine::SkeletonData> LookData();
  std::shared_ptr<const engine::SkeletonData> data_;
  engine::Random patternRandom_;
  std::shared_ptr<engine::Skeleton> skeleton_;
  std::unique_ptr<engine::AnimationState> state_;
  bool started_ = false;
  const BossTableData* bossTableData_ = nullptr;
  const engine::Observable<float>* remainHp_ = nullptr;
};

}  // namespace mageborn
