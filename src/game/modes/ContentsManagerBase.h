#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/framework/SingletonComponent.h"

namespace mageborn {

namespace engine {
class Renderer;
class Text;
}  // namespace engine

class BattleObjectManager;

// What every play mode's manager shares: the camera limit of its map, the player's entry point
// and the countdown that ends the attempt. The one instance while its mode runs.
class ContentsManagerBase : public SingletonComponent<ContentsManagerBase> {
 public:
  // What the mode's map and its band on the battle screen give every manager. Each mode's
  // definition adds its own.
  struct Definition {
    int playTime = 60;
    std::vector<engine::Vec2> cameracollider;
    engine::Vec2 playerStart;
    engine::Text* timerText = nullptr;  // none without a battle screen
    // The floor's top, and how tall the fight on it is (its foes, the mage on a ledge): when
    // given, the view holds all of it clear of the screen's widgets.
    float arenaFloor = 0;
    float arenaHeight = 0;
  };

  explicit ContentsManagerBase(const Definition& definition)
      : SingletonComponent(false),
        cameracollider(definition.cameracollider),
        playTime(definition.playTime),
        timerText(definition.timerText),
        playerStart(definition.playerStart),
        arenaFloor(definition.arenaFloor),
        arenaHeight(definition.arenaHeight) {}

  static constexpr const char* TimerFormat = "남은시간 : ";

  const std::vector<engine::Vec2> cameracollider;
  const int playTime;
  engine::RoutineHandle timerRoutine;
  engine::Text* const timerText;
  int remainSec = 0;
  // Where the player appears; taken from the map.
  const engine::Vec2 playerStart;
  const float arenaFloor;
  const float arenaHeight;

  // Shows playTime, playTime-1, ..., 0 a second apart and ends the attempt a second after 0.
  virtual engine::Routine ModeTimer();
  virtual void TimerEnd() {}
  void StopTimer();

 protected:
  void Start() override;
  void ShowRemain();
  // Run as the mode's map starts, so the fight reads nothing later: the pooled monsters the
  // mode fights are made first, then everything pooled is loaded, then what no pool holds.
  virtual void PrewarmFight(BattleObjectManager&) {}
  virtual void PreloadFight(engine::Renderer&) {}
};

}  // namespace mageborn
