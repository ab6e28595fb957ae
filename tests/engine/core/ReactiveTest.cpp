/*
 * Records what subscribers hear into a list and compares it with the expected sequence. An
 * Observable and an ObservableMap report changes of stored state, while a Signal only passes
 * events on and keeps nothing for late subscribers. A Subscription ends through Dispose or, when
 * handed to a component with Own, along with that component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reactive/Observable.h"
#include "engine/reactive/ObservableMap.h"
#include "engine/reactive/Signal.h"
#include "tests/engine/core/EngineFixture.h"

namespace mageborn::engine {
namespace {

TEST(ReactiveTest, ObservableReplaysAndNotifiesOnlyOnChange) {
  Observable<int> level(1);
  std::vector<int> seen;
  Subscription sub = level.Subscribe([&](const int& v) { seen.push_back(v); });
  level.Set(1);
  level.Set(2);
  level.Set(2);
  level.SetAndForceNotify(2);
  // The first 1 is the replay on subscribing, the first 2 a real change, the last 2 the forced
  // one. Setting an equal value adds nothing.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 2}));
  sub.Dispose();
  level.Set(3);
  EXPECT_EQ(seen.size(), 3u);
}

TEST(ReactiveTest, SignalHasNoReplayAndSurvivesUnsubscribeDuringEmit) {
  Signal<int> hit;
  std::vector<int> seen;
  hit.Emit(1);
  // Declared before first so that first's handler can capture it, and filled in only afterwards.
  Subscription second;
  Subscription first = hit.Subscribe([&](int v) {
    seen.push_back(v);
    second.Dispose();  // removing another slot mid-emission
  });
  second = hit.Subscribe([&](int v) { seen.push_back(v * 100); });
  // The first handler disposes second before its turn comes in this same emission, so 200 is never
  // recorded.
  hit.Emit(2);
  hit.Emit(3);
  EXPECT_EQ(seen, (std::vector<int>{2, 3}));
  EXPECT_EQ(hit.subscriberCount(), 1u);
}

TEST(ReactiveTest, ObservableMapNotifiesAddRemoveReplaceInOrder) {
  ObservableMap<std::string, int> map;
  std::vector<std::string> events;
  auto a =
      map.OnAdd([&](const std::string& k, const int& v) { events.push_back("add " + k + "=" + std::to_string(v)); });
  auto r = map.OnRemove([&](const std::string& k, const int&) { events.push_back("remove " + k); });
  auto p = map.OnReplace([&](const auto& e) {
    events.push_back("replace " + e.key + " " + std::to_string(e.oldValue) + "->" + std::to_string(e.newValue));
  });
  map.Set("Gold", 1);
  map.Set("Jade", 2);
  map.Set("Gold", 1);
  map.Set("Gold", 5);
  map.Remove("Gold");
  map.Remove("Gold");
  // Setting Gold to 1 again and removing it a second time leave no trace, as neither changes the
  // map.
  EXPECT_EQ(events, (std::vector<std::string>{"add Gold=1", "add Jade=2", "replace Gold 1->5", "remove Gold"}));
  ASSERT_EQ(map.entries().size(), 1u);
  EXPECT_EQ(map.entries()[0].first, "Jade");
  EXPECT_EQ(map.At("Jade"), 2);
}

class OwnedSubscriptionTest : public testing::EngineFixture {};

TEST_F(OwnedSubscriptionTest, AComponentsSubscriptionsEndWithIt) {
  Signal<> ping;
  int heard = 0;
  GameObject& o = scene().CreateGameObject("screen");
  auto& c = o.AddComponent<Component>();
  c.Own(ping.Subscribe([&] { ++heard; }));
  ping.Emit();
  scene().Destroy(o);
  // Destruction waits for the end of the frame, so the subscription is gone only after this step.
  Step();
  ping.Emit();
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(ping.subscriberCount(), 0u);
}

}  // namespace
}  // namespace mageborn::engine
