/*
 * Loads the player's options from the preferences into observables, saves each later change, and
 * derives the render resolution from the graphic option. Awake runs InitFirst, which binds the
 * options first and then measures the window, since the resolution needs both. From there a change
 * of option or window size goes through GraphicResolution into renderResolution, whose subscriber
 * passes it to the renderer.
 */
#include "game/framework/SettingData.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "game/framework/SettingKey.h"

namespace mageborn {

// Null when there is no render module or it runs headless, so callers must check.
engine::Renderer* SettingData::WindowRenderer() {
  auto* render = engine().module<engine::RenderModule>();
  if (render == nullptr || render->renderer().headless()) return nullptr;
  return &render->renderer();
}

void SettingData::Awake() {
  SingletonComponent<SettingData>::Awake();
  InitFirst(engine().preferences());
}

// The value the observable holds on entry serves as the default and is stored if the key is
// missing.
template <typename T>
void SettingData::Bind(engine::Preferences& preferences, const char* key, engine::Observable<T>& value, T low, T high) {
  const T fallback = value.Value();
  T stored;
  if constexpr (std::is_same_v<T, float>) {
    if (!preferences.HasKey(key)) preferences.SetFloat(key, fallback);
    stored = preferences.GetFloat(key, fallback);
    // Clamping would let a NaN through, because every comparison with it is false.
    if (!std::isfinite(stored)) stored = fallback;
  } else {
    if (!preferences.HasKey(key)) preferences.SetInt(key, fallback);
    stored = preferences.GetInt(key, fallback);
  }
  const T clamped = std::clamp(stored, low, high);
  value.Set(clamped);
  auto write = [&preferences, key](const T& v) {
    if constexpr (std::is_same_v<T, float>) {
      preferences.SetFloat(key, v);
    } else {
      preferences.SetInt(key, v);
    }
    preferences.Save();
  };
  // The change watcher is added only below, so a corrected value is saved here: a stored
  // GraphicOption of 7 becomes 3.
  if (clamped != stored) write(clamped);
  Own(value.SubscribeChanges(write));
}

void SettingData::InitFirst(engine::Preferences& preferences) {
  if (initialized_) return;
  initialized_ = true;
  Bind(preferences, SettingKey::bgmVolume, bgmVolume, 0.f, 1.f);
  Bind(preferences, SettingKey::efxVolume, efxVolume, 0.f, 1.f);
  Bind(preferences, SettingKey::view, view, 0.f, 1.f);
  Bind(preferences, SettingKey::GraphicOption, GraphicOption, 0, 3);
  Bind(preferences, SettingKey::FrameRateOption, FrameRateOption, 0, 2);
  Bind(preferences, SettingKey::ShowDamageFont, ShowDamageFont, 0, 1);
  Bind(preferences, SettingKey::ShowEffect, ShowEffect, 0, 1);
  Bind(preferences, SettingKey::ShakeCamera, ShakeCamera, 0, 1);
  Bind(preferences, SettingKey::PotionUseHpOption, PotionUseHpOption, 0, 2);
  preferences.Save();
  // The window's size at start stands for the device's screen, which the option's widths are
  // measured against; a run with no window keeps the reference size and draws nothing anyway.
  WindowSize(nativeSize);
  Own(GraphicOption.Subscribe(
      [this](const int& option) { renderResolution.Set(GraphicResolution(option, nativeSize)); }));
  Own(renderResolution.Subscribe([this](const ScreenSize& size) {
    if (engine::Renderer* r = WindowRenderer()) r->SetRenderResolution(size.width, size.height);
  }));
}

// Leaves size untouched when it returns false.
bool SettingData::WindowSize(ScreenSize& size) {
  engine::Renderer* renderer = WindowRenderer();
  if (renderer == nullptr) return false;
  const engine::Vec2 window = renderer->windowPixels();
  if (window.x <= 0 || window.y <= 0) return false;
  size = {static_cast<int>(window.x), static_cast<int>(window.y)};
  return true;
}

// The option's widths keep applying to the long side of whatever shape the window now has.
void SettingData::Update() {
  ScreenSize window;
  // Runs each frame, but recomputes only when the window's size has really changed.
  if (!initialized_ || !WindowSize(window) || window == nativeSize) return;
  nativeSize = window;
  renderResolution.Set(GraphicResolution(GraphicOption.Value(), nativeSize));
}

ScreenSize SettingData::GraphicResolution(int option, ScreenSize native) {
  static constexpr int kLongSide[] = {640, 1280, 1500};
  // Option 3, the highest that Bind lets through, keeps the native size.
  if (option < 0 || option > 2 || native.width <= 0 || native.height <= 0) return native;
  const int longSide = std::max(native.width, native.height);
  const int target = kLongSide[option];
  // Only ever scales down: a 1280x720 window stays as it is under option 2.
  if (target >= longSide) return native;
  // Keeps the aspect ratio, rounding down: 1920x1080 under option 1 gives 1080 * 1280 / 1920 =
  // 720, so 1280x720. The product is taken in 64 bits so that it cannot overflow an int.
  const int shortSide =
      static_cast<int>(static_cast<long long>(std::min(native.width, native.height)) * target / longSide);
  return native.width >= native.height ? ScreenSize{target, shortSide} : ScreenSize{shortSide, target};
}

}  // namespace mageborn
