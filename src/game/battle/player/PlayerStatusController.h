#pragma once

#include "engine/core/Math.h"
#include "engine/reactive/Observable.h"
#include "engine/reactive/Signal.h"
#include "game/framework/SingletonComponent.h"

namespace mageborn {

// The character's HP and MP during battle: maxima from the stats, damage with a short
// invulnerability, healing, regeneration every 5 seconds and the player-dead signal.
class PlayerStatusController : public SingletonComponent<PlayerStatusController> {
 public:
  static constexpr float hitDelay = 0.3f;
  static constexpr float recoverInterval = 5.f;
  PlayerStatusController() : SingletonComponent(false) {}

  engine::Observable<float> hp{0.f};
  engine::Observable<float> mp{0.f};
  engine::Observable<float> maxHp;
  engine::Observable<float> maxMp;
  engine::Signal<> whenPlayerDead;
  bool canHit = true;

  void UpdateHp(float value);
  void UpdateMp(float value);
  void UpdateHpMax();
  void UpdateMpMax();
  void SetHpMpFull();
  bool IsPlayerDead() const { return hp.Value() <= 0.f; }
  bool IsHpFull() const { return hp.Value() == maxHp.Value(); }
  bool IsMpFull() const { return mp.Value() == maxMp.Value(); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine HitDelayRoutine();
  engine::Routine RecoverRoutine();
  void ShowNumber(float amount, bool damage);
  engine::RoutineHandle hitDelay_;
};

}  // namespace mageborn
