/*
 * Runs the showcase scene through a real engine, from scripted pointer and text input to the state
 * of its objects and widgets. The fixture builds the engine, adds the render and audio modules,
 * registers and loads the scene, then steps one frame before the test body starts. The single test
 * shares that engine from start to end, so its steps depend on order: the fire count reached early
 * on is checked again once the popup is open.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SdlRenderer.h"
#include "engine/showcase/ShowcaseScene.h"
#include "engine/showcase/Wanderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace mageborn::engine {
namespace {

// The showcase on the software renderer with the generated art, driven by scripted input.
// Each case leaves a picture in the build folder (showcase-*.png) to look at.
class ShowcaseTest : public ::testing::Test {
 protected:
  ShowcaseTest() : engine_(Options()) {
    // Has to come before the renderer is created, since SDL reads the driver name when video
    // starts. The final 0 keeps a value already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlRendererOptions o;
    o.hidden = true;
    o.software = true;
    auto renderer = CreateSdlRenderer(o);
    // Without an SDL renderer the scene still runs on the null one.
    if (renderer == nullptr) renderer = CreateNullRenderer();
    render_ = &engine_.AddModule<RenderModule>(engine_, std::move(renderer));
    AudioOptions audio;
    audio.forceDummy = true;
    engine_.AddModule<AudioModule>(engine_.resources(), audio);
    RegisterShowcaseScene(engine_);
    engine_.scenes().LoadScene(0);
    engine_.StepFrames(1);
  }

  static EngineOptions Options() {
    EngineOptions o;
    o.assetRoots = {MAGEBORN_SOURCE_DIR "/assets", MAGEBORN_BINARY_DIR "/assets"};
    // Kept in the temp directory, apart from the asset roots.
    o.preferencesFile = std::filesystem::temp_directory_path() / "mageborn-showcase-test-prefs.json";
    o.seed = 3;
    o.headless = false;
    return o;
  }

  Scene& scene() { return *engine_.scenes().activeScene(); }
  Canvas& canvas(const char* name) { return *scene().Find(name)->GetComponent<Canvas>(); }
  // Window position of a named widget's centre.
  Vec2 Centre(const char* path) {
    // A missing widget is recorded as a failure and gives (0, 0), so the test goes on instead of
    // dereferencing null.
    Transform* t = scene().Find("ShowcaseCanvas")->transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    if (t == nullptr) return {};
    Canvas& c = canvas("ShowcaseCanvas");
    // Brings the layout up to date before the drawn rect is read, so the point matches where the
    // widget is now.
    c.RebuildLayout();
    return c.CanvasToScreen(t->gameObject().GetComponent<RectTransform>()->drawnRect().center());
  }
  // Press and release go in separate frames. Input's BeginFrame comes before each event, so the
  // event belongs to the frame that follows.
  void Tap(Vec2 at) {
    engine_.input().BeginFrame();
    engine_.input().OnPointerDown(1, at);
    engine_.Frame(1.0 / 60.0);
    engine_.input().BeginFrame();
    engine_.input().OnPointerUp(1, at);
    engine_.Frame(1.0 / 60.0);
  }
  // The request only asks for a picture; the frame stepped after it draws one.
  void Shot(const std::string& name) {
    render_->RequestScreenshot(std::filesystem::path(MAGEBORN_BINARY_DIR) / ("showcase-" + name + ".png"));
    engine_.StepFrames(1);
  }

  Engine engine_;
  // Points at the module added to engine_, and is set in the constructor body.
  RenderModule* render_ = nullptr;
};

TEST_F(ShowcaseTest, StageMovesAndWidgetsAnswerScriptedInput) {
  EXPECT_EQ(scene().name(), "Showcase");
  EXPECT_EQ(engine_.scenes().BuildIndexOf("Showcase"), 0);
  GameObject* mage = scene().Find("Mage");
  GameObject* slime = scene().Find("Slime");
  ASSERT_NE(mage, nullptr);
  ASSERT_NE(slime, nullptr);
  int bounces = 0;
  // The callback writes to bounces by reference, so bounces is declared first and outlives the
  // subscription.
  auto bounce = slime->GetComponent<Wanderer>()->onWallBounce.Subscribe([&] { ++bounces; });
  const Vec2 mageStart = mage->transform().position();
  auto* walker = mage->GetComponent<Wanderer>();
  float highestStand = mageStart.y;
  for (int i = 0; i < 240; ++i) {
    engine_.StepFrames(1);
    // Heights count only while grounded; the top of a jump in mid-air would not prove a landing.
    if (walker->grounded()) highestStand = std::max(highestStand, mage->transform().position().y);
  }
  EXPECT_GT(Vec2::Distance(mage->transform().position(), mageStart), 1.0f);
  EXPECT_GT(highestStand, mageStart.y + 2.0f);  // it jumped up onto a platform and stood there
  EXPECT_GE(bounces, 1);                        // the slime turned at the wall
  Shot("stage");

  Tap(Centre("Widgets/Fire"));
  Text* count =
      scene().Find("ShowcaseCanvas")->transform().Find("Widgets/FireCount")->gameObject().GetComponent<Text>();
  // The number sits between two tags, so ">1<" matches a count of 1 but not 10 or 21.
  EXPECT_NE(count->text.find(">1<"), std::string::npos);
  EXPECT_GT(scene().Find("FireBurst")->GetComponent<ParticleSystem>()->aliveCount(), 0);

  Tap(Centre("Widgets/Name"));
  engine_.input().BeginFrame();
  engine_.input().OnComposition("마", 1);
  engine_.Frame(1.0 / 60.0);
  engine_.input().BeginFrame();
  // Ends the composition before the finished text arrives, the order in which an input method
  // commits a word.
  engine_.input().OnComposition("", 0);
  engine_.input().OnText("마법사");
  engine_.Frame(1.0 / 60.0);
  Text* greeting =
      scene().Find("ShowcaseCanvas")->transform().Find("Widgets/Greeting")->gameObject().GetComponent<Text>();
  EXPECT_EQ(greeting->text, "반가워요, 마법사님!");
  engine_.input().BeginFrame();
  // No text is committed after this, unlike the composition above.
  engine_.input().OnComposition("님", 1);
  engine_.Frame(1.0 / 60.0);
  Shot("widgets");

  Tap(Centre("Widgets/OpenPopup"));
  // Find is checked before its result is used, so a missing popup fails the assertion below
  // instead of crashing.
  GameObject* popup = scene().Find("PopupCanvas")->transform().Find("Popup") != nullptr
                          ? &scene().Find("PopupCanvas")->transform().Find("Popup")->gameObject()
                          : nullptr;
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->activeSelf());
  engine_.StepFrames(30);
  Shot("popup");
  // The dim cover swallows presses meant for the screen behind.
  Tap(Centre("Widgets/Fire"));
  // Still 1 after the second tap on Fire; a press that got through would have made it 2.
  EXPECT_NE(count->text.find(">1<"), std::string::npos);
}

}  // namespace
}  // namespace mageborn::engine
