#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/LayerMask.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace mageborn::engine::testing {
namespace {

using ContactEventsTest = PhysicsFixture;

TEST_F(ContactEventsTest, LandingEntersOnceAndLeavingExits) {
  GameObject& ground = StaticBox("Ground", {0, 0}, {10, 1});
  std::vector<std::string> groundLog;
  ground.AddComponent<ContactJournal>(groundLog);
  GameObject& box = DynamicBox("Box", {0, 3});
  auto& journal = box.AddComponent<ContactJournal>(log);

  Step(120);
  EXPECT_EQ(log, std::vector<std::string>{"enter:Ground"});
  EXPECT_EQ(groundLog, std::vector<std::string>{"enter:Box"});
  // Resting a small margin above the top, normal from the ground up, impact speed kept.
  EXPECT_NEAR(box.transform().position().y, 1.0f, 0.03f);
  EXPECT_NEAR(journal.lastEnter.normal().y, 1.0f, 1e-4f);
  EXPECT_FALSE(journal.lastEnter.contacts.empty());
  EXPECT_GT(journal.lastEnter.relativeVelocity.y, 3.0f);
  EXPECT_EQ(journal.lastEnter.rigidbody, nullptr);
  EXPECT_EQ(journal.lastEnter.ownCollider, box.GetComponent<Collider2D>());

  // Lifted by game code: the contact ends at once, and the next landing is a new one.
  box.transform().SetPosition({0, 4});
  Step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"enter:Ground", "exit:Ground"}));
  Step(120);
  EXPECT_EQ(log, (std::vector<std::string>{"enter:Ground", "exit:Ground", "enter:Ground"}));
}

TEST_F(ContactEventsTest, TriggerEntersStaysAndExitsOnBothSides) {
  GameObject& zone = StaticBox("Zone", {0, 0}, {2, 2});
  zone.GetComponent<Collider2D>()->SetIsTrigger(true);
  std::vector<std::string> zoneLog;
  zone.AddComponent<ContactJournal>(zoneLog);
  GameObject& ball = scene().CreateGameObject("Ball");
  ball.transform().SetPosition({-3, 0});
  auto& rb = ball.AddComponent<Rigidbody2D>();
  rb.SetGravityScale(0);
  rb.SetVelocity({6, 0});
  ball.AddComponent<CircleCollider2D>(0.25f);
  ball.AddComponent<ContactJournal>(log);

  Step(90);
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log.front(), "tenter:Zone");
  EXPECT_EQ(log.back(), "texit:Zone");
  EXPECT_EQ(Count("tenter:Zone"), 1);
  EXPECT_EQ(Count("texit:Zone"), 1);
  EXPECT_EQ(Count("tstay:Zone"), static_cast<int>(log.size()) - 2);
  EXPECT_EQ(zoneLog.front(), "tenter:Ball");
  EXPECT_EQ(zoneLog.back(), "texit:Ball");
  // A trigger never stops what passes through it.
  EXPECT_NEAR(rb.velocity().x, 6.0f, 1e-4f);
}

TEST_F(ContactEventsTest, TwoTriggersMeetAlikeWhetherTheMoverWasATriggerFromTheStartOrTurnedIntoOne) {
  // A body passing through a platform is a trigger for a while; pickups and hitters it meets then
  // are triggers too, resting on a sleeping body or on none.
  for (const bool turnedMidway : {false, true}) {
    log.clear();
    GameObject& zone = StaticBox("Zone", {0, 0}, {2, 2});
    zone.GetComponent<Collider2D>()->SetIsTrigger(true);
    GameObject& item = DynamicBox("Item", {1, 1.5f}, {0.5f, 0.5f});
    item.GetComponent<Rigidbody2D>()->SetGravityScale(0);
    item.GetComponent<Collider2D>()->SetIsTrigger(true);
    GameObject& mover = DynamicBox("Mover", {-3, 1.5f});
    auto& rb = *mover.GetComponent<Rigidbody2D>();
    rb.SetGravityScale(0);
    rb.SetVelocity({4, 0});
    if (!turnedMidway) mover.GetComponent<Collider2D>()->SetIsTrigger(true);
    mover.AddComponent<ContactJournal>(log);
    Step(20);
    if (turnedMidway) mover.GetComponent<Collider2D>()->SetIsTrigger(true);
    Step(30);
    EXPECT_EQ(Count("tenter:Zone"), 1) << turnedMidway;
    EXPECT_EQ(Count("tenter:Item"), 1) << turnedMidway;
    scene().Destroy(zone);
    scene().Destroy(item);
    scene().Destroy(mover);
    Step(1);
  }
}

TEST_F(ContactEventsTest, ATriggerSwitchedOffAndOnWhileOverlappingEntersAgain) {
  // A monster's hitter re-arms this way: the player standing in it is hit once per re-arm.
  GameObject& hitter = StaticBox("Hitter", {0, 0}, {2, 2});
  auto& zone = *hitter.GetComponent<Collider2D>();
  zone.SetIsTrigger(true);
  GameObject& player = DynamicBox("Player", {0, 0});
  player.GetComponent<Rigidbody2D>()->SetGravityScale(0);
  player.AddComponent<ContactJournal>(log);
  Step(60);
  ASSERT_TRUE(player.GetComponent<Rigidbody2D>()->IsSleeping());
  zone.SetEnabled(false);
  Step(2);
  zone.SetEnabled(true);
  Step(1);
  EXPECT_EQ(Count("tenter:Hitter"), 2);
  EXPECT_EQ(Count("texit:Hitter"), 1);
  EXPECT_EQ(log.back(), "tenter:Hitter");
}

// Falls through the platform it stands on by turning its collider into a trigger, and turns
// solid again once it has left it, as the player's drop-down does.
class DropThrough : public ContactJournal {
 public:
  using ContactJournal::ContactJournal;
  void OnTriggerExit2D(Collider2D& other) override {
    ContactJournal::OnTriggerExit2D(other);
    GetComponent<Collider2D>()->SetIsTrigger(false);
  }
};

TEST_F(ContactEventsTest, TriggerToggledAtRunTimeLetsABodyFallThroughAndSolidAgainLandsOnTheNext) {
  StaticBox("Upper", {0, 0}, {4, 0.5f});
  StaticBox("Lower", {0, -4}, {4, 0.5f});
  GameObject& player = DynamicBox("Player", {0, 1.5f});
  player.AddComponent<DropThrough>(log);
  Step(90);
  ASSERT_EQ(log, std::vector<std::string>{"enter:Upper"});
  const float restY = player.transform().position().y;
  EXPECT_TRUE(player.GetComponent<Rigidbody2D>()->IsSleeping());

  player.GetComponent<Collider2D>()->SetIsTrigger(true);
  Step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"enter:Upper", "exit:Upper", "tenter:Upper"}));
  Step(5);
  EXPECT_LT(player.transform().position().y, restY - 0.02f);

  Step(120);
  ASSERT_GE(log.size(), 5u);
  EXPECT_EQ(log[log.size() - 2], "texit:Upper");
  EXPECT_EQ(log.back(), "enter:Lower");
  EXPECT_FALSE(player.GetComponent<Collider2D>()->isTrigger());
  EXPECT_NEAR(player.transform().position().y, -4 + 0.25f + 0.5f, 0.03f);
}

TEST_F(ContactEventsTest, LayerMatrixIgnoresPairsAndAppliesToContactsAlreadyThere) {
  const int enemy = LayerMask::NameToLayer("Enemy");
  const int platform = LayerMask::NameToLayer("Platform");
  ASSERT_GE(enemy, 0);
  ASSERT_GE(platform, 0);
  // A name belongs to one layer: giving it to another moves it.
  PhysicsSettings::Global().SetLayerName(20, "Enemy");
  EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 20);
  EXPECT_EQ(LayerMask::LayerToName(enemy), "");
  PhysicsSettings::Global().SetLayerName(enemy, "Enemy");
  PhysicsSettings::Global().IgnoreLayerCollision(enemy, platform);
  EXPECT_TRUE(PhysicsSettings::Global().GetIgnoreLayerCollision(platform, enemy));

  StaticBox("Platform", {0, 0}, {10, 1}, platform);
  GameObject& foe = DynamicBox("Foe", {-2, 3}, {1, 1}, enemy);
  GameObject& hero = DynamicBox("Hero", {2, 3});
  foe.AddComponent<ContactJournal>(log);
  Step(60);
  EXPECT_TRUE(log.empty());
  EXPECT_LT(foe.transform().position().y, -1.0f);
  EXPECT_NEAR(hero.transform().position().y, 1.0f, 0.03f);

  // Changing the matrix or an object's layer refilters a resting contact.
  PhysicsSettings::Global().IgnoreLayerCollision(0, platform);
  Step(30);
  EXPECT_LT(hero.transform().position().y, 0.0f);

  GameObject& other = DynamicBox("Other", {0, 3}, {1, 1}, enemy);
  PhysicsSettings::Global().IgnoreLayerCollision(enemy, platform, false);
  Step(60);
  EXPECT_NEAR(other.transform().position().y, 1.0f, 0.03f);
  other.SetLayer(0);
  Step(30);
  EXPECT_LT(other.transform().position().y, 0.0f);
}

// Deactivates what it lands on and destroys itself, inside the callback.
class Wrecker : public Component {
 public:
  void OnCollisionEnter2D(const Collision2D& c) override {
    c.gameObject().SetActive(false);
    scene().Destroy(gameObject());
  }
};

TEST_F(ContactEventsTest, DestroyingAndDeactivatingInsideACallbackIsSafe) {
  GameObject& ground = StaticBox("Ground", {0, 0}, {10, 1});
  std::vector<std::string> groundLog;
  ground.AddComponent<ContactJournal>(groundLog);
  // Both land in the same step.
  DynamicBox("A", {-2, 3}).AddComponent<Wrecker>();
  DynamicBox("B", {2, 3}).AddComponent<Wrecker>();
  Step(60);

  EXPECT_FALSE(ground.activeSelf());
  // Whichever was told first wrecked the ground; the other never touched it after that.
  GameObject* a = scene().Find("A");
  GameObject* b = scene().Find("B");
  ASSERT_TRUE((a == nullptr) != (b == nullptr));
  GameObject* survivor = a != nullptr ? a : b;
  EXPECT_LT(survivor->transform().position().y, -1.0f);
  ASSERT_EQ(groundLog.size(), 1u);
  EXPECT_EQ(groundLog[0].rfind("enter:", 0), 0u);
}

TEST_F(ContactEventsTest, RemovingAColliderEndsItsContactsForTheOtherSide) {
  GameObject& zone = StaticBox("Zone", {0, 0}, {6, 6});
  zone.GetComponent<Collider2D>()->SetIsTrigger(true);
  zone.AddComponent<ContactJournal>(log);
  GameObject& floor = StaticBox("Floor", {0, -2}, {6, 1});
  std::vector<std::string> floorLog;
  floor.AddComponent<ContactJournal>(floorLog);
  GameObject& gone = DynamicBox("Gone", {-1, 0});
  GameObject& hidden = DynamicBox("Hidden", {1, 0});
  Step(60);
  ASSERT_EQ(Count("tenter:Gone"), 1);
  ASSERT_EQ(Count("tenter:Hidden"), 1);
  ASSERT_EQ(floorLog, (std::vector<std::string>{"enter:Gone", "enter:Hidden"}));

  log.clear();
  scene().Destroy(gone);
  hidden.SetActive(false);
  Step(2);
  EXPECT_EQ(Count("texit:Gone"), 1);
  EXPECT_EQ(Count("texit:Hidden"), 1);
  EXPECT_EQ(Count("exit:Gone") + Count("exit:Hidden"), 0);
  EXPECT_EQ(floorLog.size(), 4u);
  EXPECT_EQ(std::count(log.begin(), log.end(), "tstay:Gone") + std::count(log.begin(), log.end(), "tstay:Hidden"), 0);
}

TEST_F(ContactEventsTest, DisablingTheColliderUnderASleepingBodyEndsTheContactAndWakesIt) {
  GameObject& ground = StaticBox("Ground", {0, 0}, {10, 1});
  GameObject& box = DynamicBox("Box", {0, 1.2f});
  box.AddComponent<ContactJournal>(log);
  Step(120);
  ASSERT_TRUE(box.GetComponent<Rigidbody2D>()->IsSleeping());
  ground.GetComponent<Collider2D>()->SetEnabled(false);
  EXPECT_EQ(log, (std::vector<std::string>{"enter:Ground", "exit:Ground"}));
  Step(10);
  EXPECT_LT(box.transform().position().y, 0.9f);
}

// "<receiver>><kind>:<other>" into one journal, so the order across objects shows.
class OrderJournal : public Component {
 public:
  explicit OrderJournal(std::vector<std::string>& log) : log_(log) {}
  void OnCollisionEnter2D(const Collision2D& c) override { Write("enter", c.gameObject()); }
  void OnCollisionExit2D(const Collision2D& c) override { Write("exit", c.gameObject()); }

 private:
  void Write(const char* kind, const GameObject& other) {
    log_.push_back(gameObject().name() + ">" + kind + ":" + other.name());
  }
  std::vector<std::string>& log_;
};

// The allocator keeps a few freed blocks of each size last in, first out: handing back blocks of
// a collider's size in one address order makes the next colliders (and anything of their size)
// land in the other.
void LineUpAllocations(bool falling) {
  std::vector<void*> blocks;
  for (int i = 0; i < 7; ++i) blocks.push_back(::operator new(sizeof(BoxCollider2D)));
  std::sort(blocks.begin(), blocks.end(), [falling](void* a, void* b) { return falling ? a < b : a > b; });
  for (void* b : blocks) ::operator delete(b, sizeof(BoxCollider2D));
}

TEST_F(ContactEventsTest, CallbackOrderFollowsCreationNotWhereTheCollidersLieInMemory) {
  // The same scene twice, the colliders placed rising and then falling in memory: landings (who
  // hears first), boxes lifted together, and the ground going under them must be told alike.
  std::vector<std::string> journals[2];
  bool lined[2] = {};
  for (int run = 0; run < 2; ++run) {
    std::vector<std::string>& journal = journals[run];
    LineUpAllocations(run == 1);
    GameObject& ground = StaticBox("Ground", {0, 0}, {20, 1});
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 2; ++i) boxes.push_back(&DynamicBox("Box" + std::to_string(i), {i * 3.0f - 1.5f, 2}));
    ground.AddComponent<OrderJournal>(journal);
    for (GameObject* b : boxes) b->AddComponent<OrderJournal>(journal);
    const Collider2D* colliders[] = {ground.GetComponent<Collider2D>(), boxes[0]->GetComponent<Collider2D>(),
                                     boxes[1]->GetComponent<Collider2D>()};
    lined[run] = run == 0 ? std::is_sorted(std::begin(colliders), std::end(colliders), std::less<>())
                          : std::is_sorted(std::begin(colliders), std::end(colliders), std::greater<>());
    Step(90);
    for (GameObject* b : boxes) b->transform().SetPosition(b->transform().position() + Vec2{0, 3});
    Step(90);
    scene().Destroy(ground);
    Step(1);
    for (GameObject* b : boxes) scene().Destroy(*b);
    Step(1);
  }
  if (!lined[0] || !lined[1]) GTEST_SKIP() << "the allocator did not hand out the two address orders";
  // Two landings, two lifts, two landings, told both ways; the ground gone, told to the boxes.
  EXPECT_EQ(journals[0].size(), 14u);
  EXPECT_EQ(journals[0], journals[1]);
}

TEST_F(ContactEventsTest, DeactivationDisablesTheBodyAndReactivationRestoresIt) {
  GameObject& box = DynamicBox("Box", {0, 10});
  auto& rb = *box.GetComponent<Rigidbody2D>();
  Step(20);
  const Vec2 before = box.transform().position();
  const Vec2 velocity = rb.velocity();
  ASSERT_LT(velocity.y, -5.0f);

  box.SetActive(false);
  Step(30);
  EXPECT_EQ(box.transform().position(), before);
  EXPECT_EQ(world().OverlapPoint(before), nullptr);

  box.SetActive(true);
  EXPECT_NEAR(rb.velocity().y, velocity.y, 1e-4f);
  EXPECT_EQ(world().OverlapPoint(before), box.GetComponent<Collider2D>());
  Step(1);
  EXPECT_LT(box.transform().position().y, before.y);
}

}  // namespace
}  // namespace mageborn::engine::testing
