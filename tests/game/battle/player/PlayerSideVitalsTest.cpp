#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"
#include "engine/ui/UiStyle.h"

#include "game/battle/hud/UiPlayerHpBar.h"
#include "game/battle/hud/UiPlayerMpBar.h"
#include "game/battle/hud/UiPotionUseToggle.h"
#include "game/battle/hud/UiQuickButtons.h"
#include "game/battle/player/PlayerStats.h"
#include "game/battle/player/PlayerStatusController.h"
#include "game/battle/player/PlayerTemplate.h"
#include "game/modes/GameManager.h"
#include "tests/game/battle/PlayerSideFieldFixture.h"

namespace mageborn {
namespace {

class VitalsTest : public testing::PlayerSideFieldFixture {
 protected:
  VitalsTest() {
    gm = &scene().CreateGameObject("GameManager").AddComponent<GameManager>();
    potions = &scene().CreateGameObject("Potions").AddComponent<UiQuickButtons>();
    SpawnPlayer();
    status = PlayerStatusController::InstanceOrNull();
  }
  void SetPotions(int kind, float count) { db().goodsTable.SetLocal(GoodsTable::GetPosionKey(kind), count); }
  float Potions(int kind) { return db().goodsTable.Value(GoodsTable::GetPosionKey(kind)); }

  GameManager* gm = nullptr;
  UiQuickButtons* potions = nullptr;
  PlayerStatusController* status = nullptr;
};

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

TEST_F(VitalsTest, BarsShowWholeValuesAndFillAndPlayOnEveryChange) {
  // Round numbers: max HP and MP 100.
  for (const char* key : {StatusTable::HpPer_StatPoint, StatusTable::HpLevel_Gold, StatusTable::MpPer_StatPoint,
                          StatusTable::MpLevel_Gold}) {
    db().statusTable.SetLocal(key, 0);
  }
  status->SetHpMpFull();
  for (int kind = 0; kind < 3; ++kind) SetPotions(kind, 0);  // nothing drinks the loss away
  engine::Canvas& canvas = engine::UiStyle::CreateCanvas(scene(), "Canvas");
  AutoManager& autoHunt = AutoManager::Instance();
  PlayerTemplate::BuildBattleUi(canvas.transform(), autoHunt.AutoMode, [&autoHunt](bool on) { autoHunt.SetAuto(on); });
  Step();
  UiPlayerHpBar* hpBar = nullptr;
  UiPlayerHpBar* mpBar = nullptr;
  for (UiPlayerHpBar* bar : canvas.gameObject().GetComponentsInChildren<UiPlayerHpBar>(true)) {
    (dynamic_cast<UiPlayerMpBar*>(bar) != nullptr ? mpBar : hpBar) = bar;
  }
  ASSERT_NE(hpBar, nullptr);
  ASSERT_NE(mpBar, nullptr);
  struct Case {
    UiPlayerHpBar* bar;
    std::function<void()> change;
    const char* text;
    float fill;
  };
  const Case cases[] = {
      {hpBar, [this] { status->UpdateHp(-10.5f); }, "89/100", 0.895f},
      {hpBar, [this] { db().statusTable.SetLocal(StatusTable::HpLevel_Gold, 2); }, "89/200",
       0.4475f},  // the maximum alone
      {mpBar, [this] { status->UpdateMp(-0.9f); }, "99/100", 0.991f},
      {mpBar, [this] { db().statusTable.SetLocal(StatusTable::MpLevel_Gold, 1); }, "99/150", 0.66066f},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.bar->animator, nullptr);
    Step(30);  // the last flash is over
    ASSERT_FALSE(c.bar->animator->playing());
    c.change();
    EXPECT_TRUE(c.bar->animator->playing()) << c.text;
    EXPECT_EQ(c.bar->animator->currentName(), "Play");
    EXPECT_EQ(c.bar->text->text, c.text);
    EXPECT_NEAR(c.bar->bar->localScale().x, c.fill, 1e-4f) << c.text;
    EXPECT_FLOAT_EQ(c.bar->bar->localScale().y, 1.f);  // height kept
  }
}

}  // namespace
}  // namespace mageborn
