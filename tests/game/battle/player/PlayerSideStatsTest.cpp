#include <cmath>

#include "engine/core/Random.h"
#include "game/battle/player/DamageBalance.h"
#include "game/battle/player/PlayerStats.h"
#include "game/framework/GameDataCalculator.h"
#include "tests/game/battle/PlayerSideFixture.h"

namespace mageborn {
namespace {

// A new account with no item effects in the sheets: only the status levels count.
class StatsTest : public testing::PlayerSideFixture {
 protected:
  StatsTest() {
    InstallSheets([](GameSheets& sheets) { sheets.weaponEffectTable.dataArray.clear(); });
  }
};

TEST_F(StatsTest, NewAccountValues) {
  struct Case {
    const char* name;
    float (*stat)();
    float expected;
  } cases[] = {
      {"flat attack", &PlayerStats::GetBaseAttackPower, 11.f},
      {"attack bonus", &PlayerStats::GetBaseAttackAddPercentValue, 0.01f},
      {"attack", &PlayerStats::GetCalculatedAttackPower, 11.11f},
      {"critical chance", &PlayerStats::GetCriticalProb, 0.0017f},
      {"critical damage", &PlayerStats::CriticalDam, 0.023f},
      {"max hp", &PlayerStats::GetMaxHp, 150.75f},
      {"max mp", &PlayerStats::GetMaxMp, 150.75f},
      {"hp recover", &PlayerStats::GetHpRecover, 0.0001f},
      {"gold bonus", &PlayerStats::GetGoldPlusValue, 0.005f},
      {"min damage ability", &PlayerStats::GetDamBalanceAddValue, 0.002f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.stat(), c.expected, 1e-4f) << c.name;
  EXPECT_EQ(std::lround(GameDataCalculator::GetMaxExp(1)), 56);
}

using ShippedStatsTest = testing::PlayerSideFixture;

TEST_F(ShippedStatsTest, NewAccountPaysOnlyItsStartingStaff) {
  // A new account's items are all at level 0 (the starting staff is held and equipped): the
  // staff's equip effect counts, and no item, owned or not, pays a possession bonus yet.
  const WeaponEffectData& staff = *TableManager::Instance().WeaponEffectDatas().Find(0);
  EXPECT_NEAR(PlayerStats::GetBaseAttackPower(), 11.f + staff.equipeffectbase1, 1e-3f);
  EXPECT_NEAR(PlayerStats::GetBaseAttackAddPercentValue(), 0.01f, 1e-5f);
  EXPECT_NEAR(PlayerStats::GetCriticalProb(), 0.0017f, 1e-5f);
  EXPECT_NEAR(PlayerStats::CriticalDam(), 0.023f, 1e-5f);
  EXPECT_NEAR(PlayerStats::GetMaxHp(), 150.75f, 1e-3f);
  // Possession pays by level alone, so levelling an item is what raises it.
  for (const auto& [id, row] : TableManager::Instance().WeaponEffectDatas()) {
    const WeaponEffectData& e = *row;
    EXPECT_FLOAT_EQ(e.haseffectbase1, 0.f) << e.id;
    EXPECT_FLOAT_EQ(e.haseffectbase2, 0.f) << e.id;
    EXPECT_GT(e.haseffectvalue1, 0.f) << e.id;
  }
  // A source not listed for a stat does not feed it: the staff's cooldown effect is an equip
  // effect, so possession gives no cooldown reduction.
  EXPECT_FLOAT_EQ(PlayerStats::GetWeaponHasPercentValue(StatusType::SkillCoolTime), 0.f);
}

TEST_F(StatsTest, CooldownFloorAndPowerClamp) {
  // Level 1 of the memory cooldown stat gives 0.0005: a 5 s skill cools for 4.9975 s.
  EXPECT_NEAR(PlayerStats::GetReducedCoolTime(5.f), 5.f - 0.0005f * 5.f, 1e-5f);
  db().statusTable.SetLocal(StatusTable::SkillCoolTime_memory, 1980);  // 0.99 reduction
  EXPECT_FLOAT_EQ(PlayerStats::GetReducedCoolTime(5.f), 0.1f);
  EXPECT_FLOAT_EQ(PlayerStats::GetReducedCoolTime(0.f), 0.1f);

  // Rate stats are clamped to at least 0.01 before they multiply, so a new account's attack
  // part is not zero.
  db().statusTable.SetLocal(StatusTable::SkillCoolTime_memory, 1);
  const float k = 0.01f, c = 0.01f, m = 0.023f, s = 0.01f;
  const float attackPart = 100.f * k * 11.11f * (100.f * c * m) * (100.f * s);
  const float expected = 0.01f * (150.75f * 1.005f * 2.f + attackPart);
  EXPECT_NEAR(PlayerStats::GetTotalPower(), expected, 1e-3f);
}

TEST_F(StatsTest, DamageRangeFollowsMinimumAbility) {
  engine::Random random(7);
  float low = 10.f, high = 0.f;
  for (int i = 0; i < 2000; ++i) {
    float f = DamageBalance::GetRandomDamageRange(random);
    low = std::min(low, f);
    high = std::max(high, f);
  }
  EXPECT_GE(low, 0.802f - 1e-6f);
  EXPECT_LE(high, 1.2f + 1e-6f);
  EXPECT_LT(low, 0.82f);
  EXPECT_GT(high, 1.18f);

  // 0.002 x 250 = 0.5: the lower end passes 1.2 and the draw runs between 1.2 and 1.3.
  db().statusTable.SetLocal(StatusTable::DamageBalance_memory, 250);
  for (int i = 0; i < 200; ++i) {
    float f = DamageBalance::GetRandomDamageRange(random);
    EXPECT_GE(f, 1.2f - 1e-6f);
    EXPECT_LE(f, 1.3f + 1e-6f);
  }
}

TEST_F(StatsTest, SkillDamageUsesAttackAndEveryDamageSource) {
  const SkillTableData& row = *TableManager::Instance().SkillData().Find(0);
  const float factor =
      (row.damageper + row.damageaddvalue * static_cast<float>(db().skillServerTable.GetSkillCurrentLevel(0))) *
      (1.f + PlayerStats::GetSkillDamagePercentValue());
  EXPECT_NEAR(PlayerStats::GetSkillDamage(0), PlayerStats::GetCalculatedAttackPower() * factor, 1e-4f);
  // A raised gold-bought attack level shows at once: nothing is cached.
  db().statusTable.SetLocal(StatusTable::IntLevel_Gold, 10);
  EXPECT_NEAR(PlayerStats::GetBaseAttackPower(), std::pow(10.f, 1.07f) + 10.f, 1e-3f);
}

}  // namespace
}  // namespace mageborn
