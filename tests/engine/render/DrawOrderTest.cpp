/*
 * These tests check which drawables are drawn in a frame and in what order, without looking at
 * pixels. The render module sits on a null renderer, and each Recorder writes its name to the
 * fixture's log when it is drawn, so after a Step the log is the draw order. Overlays write to the
 * same log, which places them in the same sequence.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera2D.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "tests/engine/core/EngineFixture.h"

namespace mageborn::engine {
namespace {

class Recorder : public Drawable {
 public:
  Recorder(std::vector<std::string>& out, std::string name, int order, bool bounded = false)
      : out_(out), name_(std::move(name)), bounded_(bounded) {
    sortingOrder = order;
  }
  void Draw(Renderer&, const Camera2D&) override { out_.push_back(name_); }
  // Fills a one-unit square centred on the object in either case; the return value alone sets
  // bounded recorders apart. The culling test therefore asks for bounded ones.
  bool WorldBounds(Rect& r) const override {
    const Vec2 p = transform().position();
    r = {p.x - 0.5f, p.y - 0.5f, 1, 1};
    return bounded_;
  }

 private:
  std::vector<std::string>& out_;
  std::string name_;
  bool bounded_;
};

class DrawOrder : public testing::EngineFixture {
 protected:
  DrawOrder() : render_(engine().AddModule<RenderModule>(engine(), CreateNullRenderer())) {
    scene().CreateGameObject("Camera").AddComponent<Camera2D>();
  }
  GameObject& Add(std::string name, int order, float depth, bool bounded = false) {
    GameObject& o = scene().CreateGameObject(name);
    o.transform().SetDepth(depth);
    // The name is moved only here, after CreateGameObject has been given it.
    o.AddComponent<Recorder>(log, std::move(name), order, bounded);
    return o;
  }
  RenderModule& render_;
};

TEST_F(DrawOrder, SortsBySortingOrderThenDepthThenDrawsOverlays) {
  Add("front", 5, 0);
  Add("back-far", -1, 2);
  Add("back-near", -1, 1);
  Add("mid", 0, 0);
  Add("hidden", 0, 0).SetActive(false);
  Add("mid-later", 0, 0);  // ties keep their enrolment order
  GameObject& keeper = Add("kept", 0, -1);
  engine().scenes().DontDestroyOnLoad(keeper);
  RenderSystem& overlays = scene().System<RenderSystem>();
  Subscription top = overlays.AddOverlay(10, [&](Renderer&) { log.push_back("overlay10"); });
  Subscription low = overlays.AddOverlay(-5, [&](Renderer&) { log.push_back("overlay-5"); });

  Step();
  // Order -1 comes first, with depth 1 before depth 2. Within order 0, "kept" leads because its
  // depth is -1, though it was added last and moved to the persistent scene. Overlays follow even
  // the highest sorting order and sort among themselves, -5 before 10.
  EXPECT_EQ(log, (std::vector<std::string>{"back-near", "back-far", "kept", "mid", "mid-later", "front", "overlay-5",
                                           "overlay10"}));

  // Ending the subscription removes the overlay; disabling an object takes it off the list.
  log.clear();
  low.Dispose();
  scene().Find("front")->SetActive(false);
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"back-near", "back-far", "kept", "mid", "mid-later", "overlay10"}));
}

TEST_F(DrawOrder, SkipsDrawablesOutsideTheView) {
  Add("near", 0, 0, true).transform().SetPosition({1, 1});
  // Its square spans x 99.5 to 100.5, far from the camera at the origin, while "near" spans 0.5 to
  // 1.5.
  Add("far", 0, 0, true).transform().SetPosition({100, 0});
  Step();
  EXPECT_EQ(log, std::vector<std::string>{"near"});
  EXPECT_EQ(render_.worldCulled(), 1);
}

TEST_F(DrawOrder, KeptObjectsFollowTheirObjectAcrossSceneLoads) {
  SceneDefinition next{"next", {[](Scene&) {}}};
  engine().scenes().Register(1, next);
  GameObject& keeper = Add("kept", 0, 0);
  engine().scenes().DontDestroyOnLoad(keeper);
  // The next scene builds nothing, so the camera must live in the persistent scene for "kept" to
  // be drawn after the load.
  GameObject& cam = engine().scenes().persistentScene().CreateGameObject("KeptCamera");
  cam.AddComponent<Camera2D>();
  Step();
  engine().scenes().LoadScene(1);
  Step();
  // Drops what was logged before and around the load, leaving one frame that must show "kept"
  // exactly once: neither lost nor enrolled twice.
  log.clear();
  Step();
  EXPECT_EQ(log, std::vector<std::string>{"kept"});
}

}  // namespace
}  // namespace mageborn::engine
