/*
 * Checks that the HP and MP bars follow the player's status at once: each change must update the
 * text, the fill and the flash animation before another frame runs. The bars come from the real
 * battle UI builder, and the changes go through the status controller or the status table.
 */
#include "tests/game/battle/player/VitalsFixture.h"

namespace mageborn {
namespace {

using testing::VitalsTest;

TEST_F(VitalsTest, BarsShowWholeValuesAndFillAndPlayOnEveryChange) {
  // Round numbers: max HP and MP 100.
  for (const char* key : {StatusTable::HpPer_StatPoint, StatusTable::HpLevel_Gold, StatusTable::MpPer_StatPoint,
                          StatusTable::MpLevel_Gold}) {
    db().statusTable.SetLocal(key, 0);
  }
  status->SetHpMpFull();
  // A potion drunk during the steps between cases would refill the bars and spoil the expected
  // numbers.
  for (int kind = 0; kind < 3; ++kind) SetPotions(kind, 0);  // nothing drinks the loss away
  engine::Canvas& canvas = engine::UiStyle::CreateCanvas(scene(), "Canvas");
  AutoManager& autoHunt = AutoManager::Instance();
  PlayerTemplate::BuildBattleUi(canvas.transform(), autoHunt.AutoMode, [&autoHunt](bool on) { autoHunt.SetAuto(on); });
  Step();
  UiPlayerHpBar* hpBar = nullptr;
  UiPlayerHpBar* mpBar = nullptr;
  // The MP bar's type derives from the HP bar's, so one search finds both and the cast tells them
  // apart.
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
  // The cases build on each other, so their order matters. 100 - 10.5 leaves 89.5: the text drops
  // the fraction, the fill keeps it as 0.895. Raising the maximum to 200 then gives 89.5 / 200 =
  // 0.4475.
  const Case cases[] = {
      {hpBar, [this] { status->UpdateHp(-10.5f); }, "89/100", 0.895f},
      {hpBar, [this] { db().statusTable.SetLocal(StatusTable::HpLevel_Gold, 2); }, "89/200",
       0.4475f},  // the maximum alone
      {mpBar, [this] { status->UpdateMp(-0.9f); }, "99/100", 0.991f},
      {mpBar, [this] { db().statusTable.SetLocal(StatusTable::MpLevel_Gold, 1); }, "99/150", 0.66066f},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.bar->animator, nullptr);
    // With the earlier flash finished, a playing animation after the change can only come from
    // that change.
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
