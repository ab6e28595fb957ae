/*
 * Counts what the engine still holds after many map loads and compares it with the count taken on
 * an earlier visit to the same map. Now() gathers the numbers from both scenes, the physics world,
 * the renderer and GameManager, and Held carries them so that two moments can be set side by side
 * and printed when they differ. Both snapshots must come from the same map after the same number
 * of frames, or they would differ without anything having leaked.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "tests/game/screens/shell/FieldFixture.h"

namespace mageborn {
namespace {

struct Held {
  size_t objects = 0;
  size_t components = 0;
  size_t bodies = 0;
  size_t textures = 0;
  size_t texts = 0;
  size_t subscribersOnSceneChange = 0;

  std::string ToString() const {
    return "objects " + std::to_string(objects) + ", components " + std::to_string(components) + ", bodies " +
           std::to_string(bodies) + ", textures " + std::to_string(textures) + ", texts " + std::to_string(texts) +
           ", scene-change subscribers " + std::to_string(subscribersOnSceneChange);
  }
};

class FieldReloadTest : public testing::FieldFixture {
 protected:
  Held Now() {
    Held h;
    // Both scenes are summed: an object that a load leaves in the persistent scene would not show
    // in the active scene's count.
    for (engine::Scene* s : {engine().scenes().activeScene(), &engine().scenes().persistentScene()}) {
      h.objects += s->objectCount();
      h.components += s->componentCount();
    }
    // With no physics world in the scene the body count stays 0.
    if (auto* physics = scene().FindSystem<engine::PhysicsWorld>()) h.bodies = physics->bodyCount();
    const engine::RendererHoldings r = render_->renderer().holdings();
    h.textures = r.textures;
    h.texts = r.texts;
    h.subscribersOnSceneChange = GameManager::Instance().whenSceneChanged.subscriberCount();
    return h;
  }
};

// Two maps visited in turn: the second round on a map holds what the first one did, and the
// twentieth what the second did; nothing of a map outlives it.
TEST_F(FieldReloadTest, ReloadsLeaveNothingBehind) {
  constexpr int kFrames = 30;  // before the first spawn batch, so every visit sees the same map
  Arrive(0, InitPlayerPortalPosit::Left, kFrames);
  Arrive(1, InitPlayerPortalPosit::Left, kFrames);
  Arrive(0, InitPlayerPortalPosit::Left, kFrames);
  // The baseline comes from the second visit to map 0, so whatever the first visit to each map
  // creates once and keeps is already in it.
  const Held first = Now();
  for (int i = 0; i < 20; ++i) {
    Arrive(1, InitPlayerPortalPosit::Left, kFrames);
    Arrive(0, InitPlayerPortalPosit::Left, kFrames);
  }
  const Held last = Now();
  EXPECT_EQ(last.objects, first.objects) << first.ToString() << " / " << last.ToString();
  EXPECT_EQ(last.components, first.components) << first.ToString() << " / " << last.ToString();
  EXPECT_EQ(last.bodies, first.bodies) << first.ToString() << " / " << last.ToString();
  EXPECT_EQ(last.textures, first.textures) << first.ToString() << " / " << last.ToString();
  // Texts alone may grow, by up to 8 over all twenty rounds; a leak of one text per round would
  // reach 20 and fail.
  EXPECT_LE(last.texts, first.texts + 8) << first.ToString() << " / " << last.ToString();
  EXPECT_EQ(last.subscribersOnSceneChange, first.subscribersOnSceneChange)
      << first.ToString() << " / " << last.ToString();
}

}  // namespace
}  // namespace mageborn
