#pragma once

#include <array>

namespace mageborn {

namespace engine {
class Random;
}

// Game-wide balance constants. Content numbers live in the sheets; these are the rules' own.
struct GameBalance {
  static constexpr int StatPoint = 3;
  static constexpr int SkillPointGet = 1;
  static constexpr int SkillPointResetPrice = 100000;
  static constexpr int StartingMoney = 1000;
  static constexpr int SkillAwakePlusNum = 10;
  static constexpr float initHp = 100.0f;
  static constexpr float initMp = 100.0f;
  static inline int costumeMaxGrade = 5;  // the costume sheet may raise it when it loads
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

struct DamageBalance {
  static constexpr float baseMinDamage = 0.8f;
  static constexpr float baseMaxDamage = 1.2f;
  // The random factor of one hit; the minimum-damage ability raises the lower end.
  static float GetRandomDamageRange(engine::Random& random);
};

struct PotionBalance {
  static constexpr std::array<float, 3> recover_Potion = {0.2f, 0.5f, 1.0f};
};

struct PlayerBalance {
  static constexpr float moveSpeed = 5.0f;
  static constexpr float jumpPower = 17.0f;
  static constexpr float doubleJumpPower = 20.0f;
};

}  // namespace mageborn
