/*
 * Checks that SettingData loads, clamps and stores the options through the engine's preferences,
 * and that the graphic option becomes a rendering size. A test that needs stored values writes
 * them before Create, because the component reads them as it comes up. Written values are read
 * back through a second Preferences object on the same path, which tests the file and not the
 * memory. The size rule is tried first as a plain function, then through a real SDL renderer.
 */
#include "game/framework/SettingData.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "engine/core/Preferences.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SdlRenderer.h"
#include "game/framework/SettingKey.h"
#include "tests/engine/core/EngineFixture.h"

namespace mageborn {
namespace {

class SettingDataTest : public engine::testing::EngineFixture {
 protected:
  // Steps one frame so that the component has started before a test looks at its values.
  SettingData& Create() {
    auto& s = engine().scenes().persistentScene().CreateGameObject("Settings").AddComponent<SettingData>();
    Step();
    return s;
  }
};

TEST_F(SettingDataTest, FreshInstallStoresEveryDefault) {
  SettingData& s = Create();
  // The fallback of -1 is no option's default, so a key that was never written fails the check.
  engine::Preferences reread(engine().preferences().path());
  EXPECT_FLOAT_EQ(reread.GetFloat(SettingKey::bgmVolume, -1), 1.f);
  EXPECT_FLOAT_EQ(reread.GetFloat(SettingKey::efxVolume, -1), 1.f);
  EXPECT_FLOAT_EQ(reread.GetFloat(SettingKey::view, -1), 0.5f);
  EXPECT_EQ(reread.GetInt(SettingKey::GraphicOption, -1), 2);
  EXPECT_EQ(reread.GetInt(SettingKey::FrameRateOption, -1), 2);
  for (const char* key : {SettingKey::ShowDamageFont, SettingKey::ShowEffect, SettingKey::ShakeCamera}) {
    EXPECT_EQ(reread.GetInt(key, -1), 1) << key;
  }
  EXPECT_EQ(reread.GetInt(SettingKey::PotionUseHpOption, -1), 1);
  EXPECT_EQ(s.FrameRateOption.Value(), 2);
}

TEST_F(SettingDataTest, StoredValuesAreLoadedClampedAndChangesWrittenAtOnce) {
  auto& prefs = engine().preferences();
  // One value is in range and stays at 0.25; 7 comes down to 1, 9 to 3 and 5 to 1, and -3 goes up
  // to 0. NaN compares false with everything, so a plain clamp would let it through; it must
  // become the default of 0.5.
  prefs.SetFloat(SettingKey::bgmVolume, 0.25f);
  prefs.SetFloat(SettingKey::efxVolume, 7.f);
  prefs.SetFloat(SettingKey::view, std::numeric_limits<float>::quiet_NaN());
  prefs.SetInt(SettingKey::GraphicOption, 9);
  prefs.SetInt(SettingKey::FrameRateOption, -3);
  prefs.SetInt(SettingKey::ShowEffect, 5);
  prefs.SetInt(SettingKey::PotionUseHpOption, 2);
  SettingData& s = Create();
  EXPECT_FLOAT_EQ(s.bgmVolume.Value(), 0.25f);
  EXPECT_FLOAT_EQ(s.efxVolume.Value(), 1.f);
  EXPECT_FLOAT_EQ(s.view.Value(), 0.5f);
  EXPECT_EQ(s.GraphicOption.Value(), 3);
  EXPECT_EQ(s.FrameRateOption.Value(), 0);
  EXPECT_EQ(s.ShowEffect.Value(), 1);
  EXPECT_EQ(s.PotionUseHpOption.Value(), 2);
  // The clamped value also replaces the bad one in the preferences.
  EXPECT_EQ(prefs.GetInt(SettingKey::GraphicOption), 3);

  s.ShowDamageFont.Set(0);
  s.efxVolume.Set(0.f);
  // Opened straight after the changes, with no frame or save between, so each Set must have
  // reached the file already.
  engine::Preferences reread(prefs.path());
  EXPECT_EQ(reread.GetInt(SettingKey::ShowDamageFont, -1), 0);
  EXPECT_FLOAT_EQ(reread.GetFloat(SettingKey::efxVolume, -1), 0.f);
}

TEST(GraphicResolution, LongSideFollowsTheOptionAndNeverPassesTheNativeSize) {
  struct Case {
    int option;
    ScreenSize native, expected;
  };
  // Options 0, 1 and 2 set the long side to 640, 1280 and 1500, and 3 keeps the native size. The
  // short side keeps the shape: 1080 * 1280 / 2400 = 576. Option 2 on 1280x720 would enlarge the
  // picture, so the native size stays.
  const Case cases[] = {
      {1, {2400, 1080}, {1280, 576}},  {0, {2400, 1080}, {640, 288}},  {2, {2400, 1080}, {1500, 675}},
      {3, {2400, 1080}, {2400, 1080}}, {1, {1080, 2400}, {576, 1280}},  // portrait: the long side is the height
      {2, {1280, 720}, {1280, 720}},   {1, {1280, 720}, {1280, 720}},  {0, {1280, 720}, {640, 360}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SettingData::GraphicResolution(c.option, c.native), c.expected)
        << c.option << " on " << c.native.width << "x" << c.native.height;
  }
}

// In a window the option sets what the renderer draws at, measured against the window.
TEST_F(SettingDataTest, TheGraphicOptionSetsTheWindowsRenderingResolution) {
  // The last argument of 0 leaves a video driver already set in the environment in place.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::SdlRendererOptions o;
  o.hidden = true;
  o.software = true;
  o.windowWidth = 1600;
  o.windowHeight = 900;
  auto renderer = engine::CreateSdlRenderer(o);
  ASSERT_NE(renderer, nullptr);
  // Taken before the move below, which leaves the pointer empty; the module owns the renderer from
  // then on.
  engine::Renderer& r = *renderer;
  engine().AddModule<engine::RenderModule>(engine(), std::move(renderer));
  SettingData& s = Create();
  EXPECT_EQ(s.nativeSize, (ScreenSize{1600, 900}));
  // 900 * 1500 / 1600 is 843.75, and the fraction is dropped.
  EXPECT_EQ(r.renderResolution(), engine::Vec2(1500, 843));  // the default, option 2
  const std::pair<int, engine::Vec2> options[] = {{0, {640, 360}}, {1, {1280, 720}}, {3, {1600, 900}}};
  for (const auto& [option, drawn] : options) {
    s.GraphicOption.Set(option);
    EXPECT_EQ(r.renderResolution(), drawn) << option;
  }
  // Turned upright, the window's long side is its height now, and the option measures that.
  s.GraphicOption.Set(1);
  auto& window = static_cast<engine::WindowRenderer&>(r);
  // The size is changed through SDL directly, so the renderer is told by hand. The option is not
  // set again: the step alone must make the settings pick up the new size, giving 900 * 1280 /
  // 1600 = 720 across.
  SDL_SetWindowSize(SDL_GetWindowFromID(window.windowId()), 900, 1600);
  window.OnWindowResized();
  Step();
  EXPECT_EQ(s.nativeSize, (ScreenSize{900, 1600}));
  EXPECT_EQ(r.renderResolution(), engine::Vec2(720, 1280));
  s.GraphicOption.Set(3);
  EXPECT_EQ(r.renderResolution(), engine::Vec2(900, 1600));
}

}  // namespace
}  // namespace mageborn
