#include "tests/game/battle/player/VitalsFixture.h"

namespace mageborn {
namespace {

using testing::VitalsTest;

TEST_F(VitalsTest, StartsFullAndHitsOnlyOncePerInvulnerability) {
  const float max = status->maxHp.Value();
  EXPECT_NEAR(max, PlayerStats::GetMaxHp(), 1e-3f);
  EXPECT_FLOAT_EQ(status->hp.Value(), max);
  EXPECT_FLOAT_EQ(db().userInfoTable.Value(UserInfoTable::Hp), max);  // the stored copy follows

  status->UpdateHp(-10);
  status->UpdateHp(-10);  // within 0.3 s: ignored
  EXPECT_FLOAT_EQ(status->hp.Value(), max - 10);
  Step(19);
  status->UpdateHp(-10);
  EXPECT_FLOAT_EQ(status->hp.Value(), max - 20);
}

TEST_F(VitalsTest, DeathFiresOnceAndStopsHealing) {
  int deaths = 0;
  engine::Subscription s = status->whenPlayerDead.Subscribe([&deaths] { ++deaths; });
  status->UpdateHp(-1e6f);
  EXPECT_TRUE(status->IsPlayerDead());
  EXPECT_FLOAT_EQ(status->hp.Value(), 0.f);
  Step(30);
  status->UpdateHp(-5);
  status->UpdateHp(50);
  EXPECT_EQ(deaths, 1);
  EXPECT_FLOAT_EQ(status->hp.Value(), 0.f);
  SetPotions(2, 5);
  potions->UsePotion(true);
  EXPECT_FLOAT_EQ(Potions(2), 5);  // no potions for the dead
}

TEST_F(VitalsTest, RegenerationEveryFiveSecondsOnlyBelowFull) {
  const float max = status->maxHp.Value();
  Step(5 * 60 + 2);
  EXPECT_FLOAT_EQ(status->hp.Value(), max);  // full: nothing
  status->UpdateHp(-50);
  Step(5 * 60);
  EXPECT_NEAR(status->hp.Value(), max - 50 + PlayerStats::GetHpRecover() * max, 1e-3f);
}

TEST_F(VitalsTest, MaximumFollowsUpgradesAndALevelUpFillsUp) {
  status->UpdateHp(-40);
  const float hp = status->hp.Value();
  db().statusTable.SetLocal(StatusTable::HpLevel_Gold, 5);
  EXPECT_NEAR(status->maxHp.Value(), (50.f * 5 + 100.f) * 1.005f, 1e-2f);
  EXPECT_FLOAT_EQ(status->hp.Value(), hp);  // the current value stays
  db().statusTable.SetLocal(StatusTable::Level, 2);
  EXPECT_FLOAT_EQ(status->hp.Value(), status->maxHp.Value());
  EXPECT_FLOAT_EQ(status->mp.Value(), status->maxMp.Value());
}

TEST_F(VitalsTest, PotionRestoresItsShareAndCoolsForThreeSeconds) {
  db().equipmentTable.SetLocal(EquipmentTable::Potion, 2);
  SetPotions(2, 0);
  status->UpdateHp(-(status->maxHp.Value() - 1));
  ASSERT_FLOAT_EQ(status->hp.Value(), 1.f);  // nothing to drink yet
  // Buying potions runs the automatic check at once: the 100 % kind fills HP and MP.
  SetPotions(2, 2);
  EXPECT_FLOAT_EQ(Potions(2), 1);
  EXPECT_FLOAT_EQ(status->hp.Value(), status->maxHp.Value());
  EXPECT_TRUE(potions->coolTimeRunning());
  Step(20);  // past the 0.3 s of invulnerability
  status->UpdateHp(-100);
  potions->UsePotion(true);
  EXPECT_FLOAT_EQ(Potions(2), 1);  // cooling: silently nothing
  Step(3 * 60);
  // The end of the cooldown runs the automatic check once more.
  EXPECT_FLOAT_EQ(Potions(2), 0);
}

TEST_F(VitalsTest, AutomaticUseIsStrictlyBelowTheThreshold) {
  // Round numbers: max HP 100.
  db().statusTable.SetLocal(StatusTable::HpPer_StatPoint, 0);
  db().statusTable.SetLocal(StatusTable::HpLevel_Gold, 0);
  ASSERT_FLOAT_EQ(status->maxHp.Value(), 100.f);
  engine().preferences().SetInt(UiPotionUseToggle::PotionUseHpOption, 1);  // 60 %
  db().equipmentTable.SetLocal(EquipmentTable::Potion, 0);
  SetPotions(0, 0);
  status->hp.Set(60.f);
  SetPotions(0, 3);  // exactly 60 %: not below, nothing drunk
  EXPECT_FLOAT_EQ(Potions(0), 3);
  status->UpdateHp(-1);
  EXPECT_FLOAT_EQ(Potions(0), 2);
  EXPECT_FLOAT_EQ(status->hp.Value(), 59.f + 20.f);
}

TEST_F(VitalsTest, PotionsByPlayMode) {
  db().equipmentTable.SetLocal(EquipmentTable::Potion, 2);
  SetPotions(2, 5);
  gm->contentsType = ContentsType::SingleRaid;
  status->UpdateHp(-100);
  potions->UsePotion(true);
  EXPECT_FLOAT_EQ(Potions(2), 5);
  gm->contentsType = ContentsType::BonusDefense;
  Step(20);
  status->UpdateHp(-10);  // automatic use is for the normal field only
  EXPECT_FLOAT_EQ(Potions(2), 5);
  potions->UsePotion(true);  // by hand it works in the defense dungeon
  EXPECT_FLOAT_EQ(Potions(2), 4);
  EXPECT_FLOAT_EQ(status->hp.Value(), status->maxHp.Value());
}

}  // namespace
}  // namespace mageborn
