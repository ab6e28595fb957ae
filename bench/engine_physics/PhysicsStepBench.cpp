// Cost of one fixed step with 200 moving bodies walking and jumping on platforms, the busiest
// field the game builds. Prints numbers; never fails on them.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

using namespace mageborn::engine;

namespace {

// Walks left and right, turns at walls, hops now and then, and counts its landings: the same
// kinds of calls the game's monsters make every step.
class Walker : public Component {
 public:
  explicit Walker(float speed) : speed_(speed) {}
  int landings = 0;

 protected:
  void FixedUpdate() override {
    auto* rb = GetComponent<Rigidbody2D>();
    Vec2 v = rb->velocity();
    const Vec2 p = transform().position();
    if (p.x > 19.0f) speed_ = -std::abs(speed_);
    if (p.x < -19.0f) speed_ = std::abs(speed_);
    rb->SetVelocity({speed_, v.y});
    if (++tick_ % 90 == 0 && std::abs(v.y) < 0.01f) rb->AddImpulse({0, 12});
    // Fell off the world: back to the top, as a respawn would.
    if (p.y < -30.0f) transform().SetPosition({p.x, 20.0f});
  }
  void OnCollisionEnter2D(const Collision2D&) override { ++landings; }

 private:
  float speed_;
  int tick_ = 0;
};

}  // namespace

int main() {
  const auto dir = std::filesystem::temp_directory_path() / "mageborn-bench-physics";
  std::filesystem::create_directories(dir);
  EngineOptions options;
  options.preferencesFile = dir / "preferences.json";
  options.seed = 7;
  Engine engine(options);
  Scene& scene = *engine.scenes().activeScene();
  Random& random = engine.random();

  // Five tiers of platforms and a floor.
  for (int tier = 0; tier < 5; ++tier) {
    for (int i = 0; i < 4; ++i) {
      GameObject& p = scene.CreateGameObject("Platform");
      p.transform().SetPosition({-15.0f + i * 10.0f + (tier % 2) * 5.0f, -10.0f + tier * 5.0f});
      p.AddComponent<BoxCollider2D>(Vec2{7, 0.5f});
    }
  }
  GameObject& floor = scene.CreateGameObject("Floor");
  floor.transform().SetPosition({0, -15});
  floor.AddComponent<BoxCollider2D>(Vec2{44, 1});
  for (float x : {-21.0f, 21.0f}) {
    GameObject& wall = scene.CreateGameObject("Wall");
    wall.transform().SetPosition({x, 0});
    wall.AddComponent<BoxCollider2D>(Vec2{1, 40});
  }

  std::vector<Walker*> walkers;
  for (int i = 0; i < 200; ++i) {
    GameObject& o = scene.CreateGameObject("Walker");
    o.transform().SetPosition({random.Range(-18.0f, 18.0f), random.Range(-12.0f, 15.0f)});
    auto& rb = o.AddComponent<Rigidbody2D>();
    rb.SetFreezeRotation(true);
    if (i % 2 == 0) {
      o.AddComponent<BoxCollider2D>(Vec2{0.8f, 1.2f});
    } else {
      o.AddComponent<CircleCollider2D>(0.45f);
    }
    walkers.push_back(&o.AddComponent<Walker>(random.Range(1.0f, 4.0f) * (i % 3 == 0 ? -1.0f : 1.0f)));
  }

  PhysicsWorld& world = scene.System<PhysicsWorld>();
  engine.StepFrames(60);  // settle

  constexpr int kSteps = 1200;
  std::vector<double> micros;
  micros.reserve(kSteps);
  for (int i = 0; i < kSteps; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    engine.StepFrames(1);  // one frame of 1/60 s is exactly one fixed step
    auto t1 = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  std::vector<double> sorted = micros;
  std::sort(sorted.begin(), sorted.end());
  double sum = 0;
  for (double m : micros) sum += m;
  int landings = 0;
  for (Walker* w : walkers) landings += w->landings;

  // Queries the skills make, for scale.
  auto q0 = std::chrono::steady_clock::now();
  size_t found = 0;
  for (int i = 0; i < 1000; ++i) {
    const Vec2 origin{random.Range(-18.0f, 18.0f), random.Range(-12.0f, 12.0f)};
    found += world.BoxCastAll(origin, {2, 2}, 0, {1, 0}, 8).size();
    found += world.OverlapCircleAll(origin, 3).size();
    found += world.RaycastAll(origin, {0, -1}, 10).size();
  }
  auto q1 = std::chrono::steady_clock::now();

  std::printf("physics step, 200 bodies on 23 static colliders, %d steps\n", kSteps);
  std::printf("  frame with one fixed step: mean %.1f us, median %.1f us, p95 %.1f us, max %.1f us\n", sum / kSteps,
              sorted[sorted.size() / 2], sorted[sorted.size() * 95 / 100], sorted.back());
  std::printf("  bodies %zu, contacts now %zu, landings told %d\n", world.bodyCount(), world.contactCount(), landings);
  std::printf("  queries: box cast all + overlap circle all + ray cast all: %.2f us per triple (%zu hits)\n",
              std::chrono::duration<double, std::micro>(q1 - q0).count() / 1000.0, found);
  std::filesystem::remove_all(dir);
  return 0;
}
