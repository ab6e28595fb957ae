#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/reactive/Observable.h"
#include "game/framework/SingletonComponent.h"

namespace mageborn {

namespace engine {
class Canvas;
class GameObject;
class Scene;
class Text;
}  // namespace engine

// Battery saving: the world and the in-game interface stop drawing behind a dark overlay while
// battle, auto-hunt and the timers go on. Ten taps, each within two seconds of the last, unlock.
class BatterySafeManager : public SingletonComponent<BatterySafeManager> {
 public:
  struct Parts {
    engine::GameObject& battarySafeObjectRoot;  // the black cover
    engine::GameObject& descriptionObject;      // its text, moved about so the screen does not burn in
    engine::Text& touchCountIndicator;
    engine::Canvas* inGameCanvas;  // hidden under the cover; may be absent
  };

  explicit BatterySafeManager(const Parts& parts)
      : SingletonComponent(false),
        battarySafeObjectRoot(&parts.battarySafeObjectRoot),
        descriptionObject(&parts.descriptionObject),
        touchCountIndicator(&parts.touchCountIndicator),
        inGameCanvas(parts.inGameCanvas) {}

  static constexpr int unlockCountMax = 10;
  static constexpr double tapResetSeconds = 2;
  static constexpr double moveSeconds = 5;
  static constexpr const char* TitleText = "절전 모드";
  static constexpr const char* DescriptionText = "화면을 빠르게 10번 터치하면 절전 모드가 풀립니다.";

  engine::GameObject* const battarySafeObjectRoot;
  engine::GameObject* const descriptionObject;
  engine::Text* const touchCountIndicator;
  engine::Canvas* const inGameCanvas;
  const engine::Vec2 minPos{-420, -220};
  const engine::Vec2 maxPos{420, 220};
  engine::Observable<int> clickCount{0};

  void SetBatterySafeMode(bool safeMode);
  bool IsOn() const;
  void OnClickRootObject();

  static std::string IndicatorText(int count);
  // The overlay on a canvas of its own above everything, for the field's in-game canvas.
  static BatterySafeManager& Build(engine::Scene& scene, engine::Canvas* inGameCanvas);

 protected:
  void Start() override;

 private:
  static engine::Routine RandomMoveRoutine(BatterySafeManager* self);
  static engine::Routine ClickResetRoutine(BatterySafeManager* self);
  engine::RoutineHandle randomMoveRoutine_;
  engine::RoutineHandle clickRoutine_;
};

}  // namespace mageborn
