/*
 * Checks the companion pet: its rental countdown, the change of worn pet, and the flight to a drop
 * and back. The fixture lays a platform and stands a bare player object on it, and Build attaches
 * the pet to that player. Pet rows and the worn id are set locally, and the pet reacts to them in
 * later steps. Sixty steps make one second, so step counts stand for rental time.
 */
#include "tests/game/battle/WorldSideFixture.h"

#include "game/battle/player/PlayerPet.h"
#include "game/battle/world/DropItem.h"
#include "game/framework/PopupManager.h"
#include "game/framework/UiAlarmMessage.h"

namespace mageborn::testing {
namespace {

class WorldSidePetTest : public WorldSideFixture {
 protected:
  WorldSidePetTest() {
    db().petTable.Initialize();
    // Flushes whatever the table setup queued, so it can't mix with the pet's own writes.
    DrainQueue();
    AddBlock(nullptr, "Platform", {0, 0}, {30, 0.5f}).SetTag("Platform");
    player = &scene().CreateGameObject("Player");
    // The platform is 0.5 high and centred on 0, so its top is at 0.25.
    player->transform().SetPosition({0, 0.25f});
  }
  PetServerData& Pet(int id) { return *db().petTable.Find("pet" + std::to_string(id)); }
  // Worn without a write, as a loaded account would have it.
  void Wear(int id) { db().equipmentTable.SetLocal(EquipmentTable::Pet, id); }
  PlayerPet& Build() {
    PlayerPet& pet = PlayerPet::Build(scene(), player->transform());
    Step();
    return pet;
  }
  // Drains first, so writes still waiting in the queue are counted too.
  int Requests() {
    DrainQueue();
    return session->requestCount();
  }
  bool AlarmShows(const std::string& text) {
    // Alarms are looked up in the persistent scene, not in the test's own; destroyed ones still
    // found there are skipped.
    for (auto* a : engine().scenes().persistentScene().FindObjectsOfType<UiAlarmMessage>()) {
      if (!a->gameObject().destroyed() && a->descriptionText && a->descriptionText->text == text) return true;
    }
    return false;
  }
  engine::GameObject* player = nullptr;
};

TEST_F(WorldSidePetTest, TheRentalCountsDownWritesEveryFifthSecondAndItsEnd) {
  Pet(0).hasItem.Set(1);
  // Seven seconds cover one periodic write, after the fifth second, and then the separate write at
  // the end.
  Pet(0).remainSec.Set(7);
  Wear(0);
  PlayerPet& pet = Build();
  ASSERT_TRUE(pet.out());
  EXPECT_TRUE(pet.counting());
  const int before = Requests();
  int requestsAtZero = -1;
  // Notes how many requests had gone out at the moment the time reached 0.
  auto watch = Pet(0).remainSec.SubscribeChanges([&](int s) {
    if (s == 0) requestsAtZero = session->requestCount();
  });
  for (int i = 0; i < 6 * 60; ++i) Step();
  EXPECT_EQ(Pet(0).remainSec.Value(), 1);
  EXPECT_EQ(Requests() - before, 1) << "the fifth second is written";
  // Ten steps more than a second, so the last tick surely falls inside.
  Step(70);
  EXPECT_EQ(Pet(0).remainSec.Value(), 0);
  EXPECT_EQ(Requests() - before, 2) << "the end is written too, so it does not come back on reload";
  // At zero only the periodic write had been sent; the closing one leaves the queue later.
  EXPECT_LE(requestsAtZero, before + 1);
  EXPECT_FALSE(pet.out());
  EXPECT_FALSE(pet.counting());
  EXPECT_TRUE(AlarmShows(PlayerPet::ExpiredText));
  EXPECT_EQ(Pet(0).hasItem.Value(), 1) << "owned stays; the time decides";

  // Rented again while worn: out at once, counting from the full time.
  Pet(0).remainSec.Set(1800);
  Step();
  EXPECT_TRUE(pet.out());
  EXPECT_TRUE(pet.counting());
  Step(61);
  EXPECT_EQ(Pet(0).remainSec.Value(), 1799);
}

TEST_F(WorldSidePetTest, WearingAnotherPetStopsTheCountdownAndAnUnownedPetStaysIn) {
  Pet(0).hasItem.Set(1);
  Pet(0).remainSec.Set(100);
  Wear(0);
  PlayerPet& pet = Build();
  // The five extra steps keep the third tick clear of the boundary: 100 becomes 97.
  Step(60 * 3 + 5);
  EXPECT_EQ(Pet(0).remainSec.Value(), 97);
  Pet(1).hasItem.Set(1);
  db().equipmentTable.SetLocal(EquipmentTable::Pet, 1);
  Step();
  EXPECT_FALSE(pet.counting());
  EXPECT_TRUE(pet.out());
  EXPECT_FLOAT_EQ(pet.moveSpeed, TableManager::Instance().PetDatas().Find(1)->movespeed);
  Step(60 * 3);
  // Pet 0 is still owned but no longer worn, so its time stands still.
  EXPECT_EQ(Pet(0).remainSec.Value(), 97);
  db().equipmentTable.SetLocal(EquipmentTable::Pet, 2);
  Step();
  EXPECT_FALSE(pet.out()) << "pet2 is not owned";
}

TEST_F(WorldSidePetTest, TheCompanionFliesToADropCollectsItAndComesBack) {
  Pet(1).hasItem.Set(1);
  Wear(1);
  PlayerPet& pet = Build();
  ASSERT_TRUE(pet.out());
  Step(120);
  // Read after two seconds, once the pet has settled at its resting place beside the player.
  const engine::Vec2 home = pet.targetPos->position();
  EXPECT_NEAR(pet.petObject->transform().position().x, home.x, 0.2f);

  DropItem& drop = manager->dropItemProperty()->GetItem();
  drop.Initialize(Item_Type::MagicStone, 3.0f);
  drop.transform().SetPosition({6, 1.5f});
  const float stones = db().goodsTable.Value(GoodsTable::MagicStone);
  Step(10);
  EXPECT_EQ(pet.target, &drop);
  EXPECT_LT(pet.viewTransform->localScale().x, 0.f) << "facing right, towards the drop";
  // Stops as soon as the drop is collected and gives up after four seconds, so a failure can't
  // hang the test.
  for (int i = 0; i < 240 && drop.gameObject().activeSelf(); ++i) Step();
  EXPECT_FALSE(drop.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(db().goodsTable.Value(GoodsTable::MagicStone) - stones, 3.0f);
  Step(240);
  EXPECT_EQ(pet.target, nullptr);
  EXPECT_NEAR(pet.petObject->transform().position().x, home.x, 0.3f);
}

}  // namespace
}  // namespace mageborn::testing
