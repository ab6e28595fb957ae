#pragma once

#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/reactive/Observable.h"
#include "game/framework/Singleton.h"

namespace mageborn {

class AutoHuntPlayer;

// Auto-hunt: picks the nearest monster, walks, jumps and drops toward it and casts the slotted
// skills in slot order as they come off cooldown. It drives the mage it is handed (Drive) and
// publishes its mode in AutoMode; the controls read that and never call back in here.
class AutoManager : public Singleton<AutoManager> {
 public:
  engine::Observable<bool> AutoMode{false};
  static constexpr float moveDistMax = 2.f;
  static constexpr float newFindDistance = 3.f;
  static constexpr float horizontalJumpDistance = 5.f;
  static constexpr float jumpWidth = 0.1f;
  static constexpr float jumpHeight = 2.f;
  // A kept target farther than newFindDistance gives way only to one nearer by more than this:
  // between two far monsters at about the same distance, every step toward one made the other
  // the nearest and the mage walked back and forth on the spot for good.
  static constexpr float retargetMargin = 1.f;
  // A target straight above that a climb did not reach (two floors up, nothing in between) was
  // jumped at for good. A climb from the ground that starts where one began less than
  // climbRetrySeconds ago did not get anywhere: the monster it is for is set aside this long and
  // the nearest other one hunted. The spot counts, not the monster, because several stand on such
  // ledges and the nearest of them changes between climbs.
  static constexpr double unreachableSeconds = 10.0;
  static constexpr double climbRetrySeconds = 3.0;
  // The defense dungeon's monsters, hunted there in place of the field map's.
  static constexpr const char* BonusDefensePool = "Enemy/BonusDefenseMob";

  engine::Ref<engine::GameObject> currentTarget;

  void SetAuto(bool on);
  bool IsAutoMode() const { return AutoMode.Value(); }
  // Every scene change switches auto-hunt off.
  void Subscribe();
  // The mage to drive while `alive` lives; its death in the normal field switches auto-hunt off.
  void Drive(AutoHuntPlayer& player, engine::Ref<engine::Component> alive);
  // Lets go of the mage, if it is the one being driven.
  void Release(const AutoHuntPlayer& player);
  // A slot change drops the casts queued for the old slots.
  void ForgetQueuedCasts() { skillQueue_.clear(); }

  // One target choice (exposed for the decision step and for tests).
  void FindTarget();

 private:
  friend class Singleton<AutoManager>;
  AutoManager() = default;
  void Stop();
  AutoHuntPlayer* Driven() const { return driven_.get() != nullptr ? player_ : nullptr; }
  engine::Routine AutoRoutine();
  bool SetAside(const engine::GameObject* target, double now) const;
  engine::Vec2 climbFrom_;
  double climbAt_ = -1e9;
  struct SetAsideTarget {
    engine::Ref<engine::GameObject> target;
    double until;
  };
  std::vector<SetAsideTarget> setAside_;  // several can stand on one ledge out of reach
  std::deque<int> skillQueue_;
  AutoHuntPlayer* player_ = nullptr;
  engine::Ref<engine::Component> driven_;
  engine::Subscription playerDead_;
  engine::Ref<engine::Component> host_;
  engine::RoutineHandle routine_;
  engine::Subscription sceneChanged_;
};

}  // namespace mageborn
