#pragma once

#include <array>

namespace mageborn {

// Game-wide balance constants. Content numbers live in the sheets; these are the rules' own.
struct GameBalance {
  static constexpr int StatPoint = 3;
  static constexpr int SkillPointGet = 1;
  static constexpr int SkillPointResetPrice = 100000;
  static constexpr int StartingMoney = 1000;
  static constexpr int SkillAwakePlusNum = 10;
  static constexpr float initHp = 100.0f;
  static constexpr float initMp = 100.0f;
  static constexpr int levelUpSpinGet = 3;
  static constexpr float potionUseDelay = 3.0f;
  static constexpr int ticketPrice = 500;
  static constexpr int contentsEnterprice = 500;
  static constexpr int dailyTickBuyCountMax = 5;
  static constexpr int bonusDungeonEnterCount = 3;
  static constexpr std::array<float, 3> potion_Option = {0.3f, 0.6f, 0.9f};
  static constexpr int bonusDungeonUnlockLevel = 30;
  static constexpr int InfinityDungeonUnlockLevel = 60;
  static constexpr int bossUnlockLevel = 100;
};
// (The top costume grade comes from the costume sheet: TableManager::CostumeMaxGrade().)

struct PotionBalance {
  static constexpr std::array<float, 3> recover_Potion = {0.2f, 0.5f, 1.0f};
};

}  // namespace mageborn
