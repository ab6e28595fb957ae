#include <array>

#include "tests/game/battle/skills/SkillFixture.h"

namespace mageborn {
namespace {

using testing::SkillTest;

TEST_F(SkillTest, SlotBoardShowsCooldownsAndPassesPressesOn) {
  engine::GameObject& boardObject = scene().CreateGameObject("SkillSlots");
  std::array<engine::Image*, 4> icons{};
  for (size_t i = 0; i < 4; ++i) {
    icons[i] = &scene().CreateGameObject("Icon", &boardObject.transform()).AddComponent<engine::Image>();
  }
  auto& board = boardObject.AddComponent<UiPlayerSkillInputBoard>(AutoManager::Instance().AutoMode, icons);
  Step();
  // A new account has skill 0 in the first slot: placing a never-used skill starts 0.1 s.
  EXPECT_GT(SkillCoolTimeManager::RemainCool(0).Value(), 0.08f);
  EXPECT_LE(SkillCoolTimeManager::RemainCool(0).Value(), 0.1f);
  EXPECT_EQ(board.skillIcons[1]->sprite, board.emptySprite);
  Step(10);
  EXPECT_FLOAT_EQ(board.skillIcons[0]->fillAmount, 1.f);

  PlayerStatusController& status = *PlayerStatusController::InstanceOrNull();
  const float mp = status.mp.Value();
  board.OnClickSkillSlot(0);
  EXPECT_LT(status.mp.Value(), mp);
  const float cooling = SkillCoolTimeManager::RemainCool(0).Value();
  ASSERT_GT(cooling, 0.f);
  EXPECT_LT(board.skillIcons[0]->fillAmount, 0.01f);
  board.OnClickSkillSlot(0);  // cooling: nothing spent
  board.OnClickSkillSlot(1);  // empty slot: nothing
  EXPECT_FLOAT_EQ(status.mp.Value(), mp - TableManager::Instance().SkillData().Find(0)->usecost);

  // Under auto-hunt the slots refuse the player's presses.
  Step(600);
  AutoManager::Instance().SetAuto(true);
  const float before = status.mp.Value();
  board.OnClickSkillSlot(0);
  EXPECT_FLOAT_EQ(status.mp.Value(), before);
}

}  // namespace
}  // namespace mageborn
