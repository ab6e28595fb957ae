/*
 * Follows a dropped item from its pop until it is collected or expires. The constructor lays one
 * platform, Drop takes an item from the manager's pool and places it, and Collector puts a body on
 * a landed item to set off the pick-up. Time passes only through Step, so the frame counts decide
 * which stage an item has reached.
 */
#include "tests/game/battle/WorldSideFixture.h"

#include "engine/physics/CircleCollider2D.h"
#include "game/battle/world/DropItem.h"

namespace mageborn::testing {
namespace {

class WorldSideDropTest : public WorldSideFixture {
 protected:
  WorldSideDropTest() { AddBlock(nullptr, "Platform", {0, 2}, {10, 0.5f}).SetTag("Platform"); }

  DropItem& Drop(engine::Vec2 at, float amount) {
    DropItem& drop = manager->dropItemProperty()->GetItem();
    drop.Initialize(Item_Type::MagicStone, amount);
    drop.transform().SetPosition(at);
    return drop;
  }
  // A collector body standing on the platform under the drop.
  engine::GameObject& Collector(const char* tag, int layer, engine::Vec2 at) {
    engine::GameObject& body = scene().CreateGameObject(tag);
    body.SetTag(tag);
    body.SetLayer(layer);
    body.transform().SetPosition(at);
    // Without gravity the body stays where it is put, on the item.
    body.AddComponent<engine::Rigidbody2D>().SetGravityScale(0);
    body.AddComponent<engine::CircleCollider2D>(0.5f);
    return body;
  }
  float Stones() { return db().goodsTable.Value(GoodsTable::MagicStone); }
};

TEST_F(WorldSideDropTest, ADropPopsFallsAndRestsOnThePlatform) {
  DropItem& drop = Drop({0, 4}, 2.5f);
  Step(10);
  EXPECT_EQ(drop.gameObject().layer(), LayerMasks::DropItemSpawnedLayer);
  EXPECT_FALSE(drop.landed());
  Step(180);
  EXPECT_TRUE(drop.landed());
  EXPECT_EQ(drop.gameObject().layer(), LayerMasks::DropItemLayer);
  const float y = drop.transform().position().y;
  // The platform's top is 2 + 0.5 / 2 = 2.25, and the item's position rests about 0.22 above it.
  EXPECT_NEAR(y, 2.25f + 0.22f, 0.1f);
  Step(60);
  EXPECT_NEAR(drop.transform().position().y, y, 1e-3f);
}

TEST_F(WorldSideDropTest, ThePetCollectsADropJustAsThePlayerDoes) {
  struct Case {
    const char* tag;
    int layer;
  };
  for (Case c : {Case{"Player", LayerMasks::PlayerLayer}, Case{"Pet", LayerMasks::PetLayer}}) {
    const float before = Stones();
    DropItem& drop = Drop({0, 4}, 2.5f);
    Step(180);
    ASSERT_TRUE(drop.landed());
    engine::GameObject& collector = Collector(c.tag, c.layer, drop.transform().position());
    Step(3);
    EXPECT_FALSE(drop.gameObject().activeSelf()) << c.tag;
    EXPECT_FLOAT_EQ(Stones() - before, 2.5f) << c.tag;
    // The prompt drops the fraction, while the stored total grows by the full 2.5.
    EXPECT_EQ(prompts.messages.back(), "기억의파편 획득(+2)");
    // The first collector has to go before the second round, or it could take the next item in
    // place of the pet.
    scene().Destroy(collector);
    Step();
  }
}

TEST_F(WorldSideDropTest, AnUncollectedDropIsGoneAfterTwoMinutes) {
  DropItem& drop = Drop({0, 4}, 1.0f);
  Step(60 * 119);
  EXPECT_TRUE(drop.gameObject().activeSelf());
  // 119 seconds at 60 frames each, then 1.5 more, so the next check falls at 120.5 seconds.
  Step(90);
  EXPECT_FALSE(drop.gameObject().activeSelf());
  EXPECT_EQ(manager->dropItemProperty()->outCount(), 0u);
}

}  // namespace
}  // namespace mageborn::testing
