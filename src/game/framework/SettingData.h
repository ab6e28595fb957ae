#pragma once

#include "engine/reactive/Observable.h"
#include "game/framework/SingletonComponent.h"

namespace mageborn {

namespace engine {
class Preferences;
class Renderer;
}  // namespace engine

struct ScreenSize {
  int width = 0;
  int height = 0;
  bool operator==(const ScreenSize&) const = default;
};

// The player's options: stored preferences mirrored in observable values. Every change of a
// value is written to its key at once, and whoever reads the option follows the value.
class SettingData : public SingletonComponent<SettingData> {
 public:
  engine::Observable<float> bgmVolume{1.f};
  engine::Observable<float> efxVolume{1.f};
  engine::Observable<float> view{0.5f};
  engine::Observable<int> GraphicOption{2};
  engine::Observable<int> FrameRateOption{2};
  engine::Observable<int> ShowDamageFont{1};
  engine::Observable<int> ShowEffect{1};
  engine::Observable<int> ShakeCamera{1};
  engine::Observable<int> PotionUseHpOption{1};

  // The device's screen; the graphic option's resolution follows from it. On the desktop the
  // window stands for the screen, so a resized window is measured again.
  ScreenSize nativeSize{1280, 720};
  engine::Observable<ScreenSize> renderResolution{ScreenSize{1280, 720}};

  // Missing keys get their defaults, every key is read (clamped into its range, so a hand-edited
  // or old file cannot push an option out of what the game handles) and later changes are stored.
  void InitFirst(engine::Preferences& preferences);

  // Option 0..2 sets the long side to 640, 1280 or 1500 and keeps the aspect; option 3, or a
  // width the screen does not reach, keeps the native size.
  static ScreenSize GraphicResolution(int option, ScreenSize native);

 protected:
  void Awake() override;
  void Update() override;

 private:
  // The renderer of a window, or null for a run without one.
  engine::Renderer* WindowRenderer();
  // The window's size now, or none for a run without a window.
  bool WindowSize(ScreenSize& size);
  template <typename T>
  void Bind(engine::Preferences& preferences, const char* key, engine::Observable<T>& value, T low, T high);
  bool initialized_ = false;
};

}  // namespace mageborn
