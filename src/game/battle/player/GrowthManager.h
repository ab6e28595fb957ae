#pragma once

#include "engine/reactive/Observable.h"
#include "engine/reactive/Signal.h"
#include "game/framework/SingletonComponent.h"

namespace mageborn {

// Experience and levels of the field: what a kill pays, the level-ups it causes with their
// single save, and the death penalty.
class GrowthManager : public SingletonComponent<GrowthManager> {
 public:
  GrowthManager() : SingletonComponent(false) {}

  // Experience needed to finish the current level.
  engine::Observable<float> maxExp{0.0f};
  engine::Signal<> WhenPlayerLevelUp;

  static constexpr const char* ExpGainMessage = "경험치 획득 ({0})";

  void GetExp(float exp);
  void WhenPlayerDeadInNormalField();

 protected:
  void Awake() override;

 private:
  void LevelUp();
  void SaveLevelUpData();
  static const char* UnlockedContentsName(int level);
};

}  // namespace mageborn
