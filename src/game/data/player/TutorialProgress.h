#pragma once

#include <cstdint>
#include <string>

namespace mageborn {

class DatabaseManager;

// The tutorial's tasks as bit flags, in the order of the chain: each task's value is twice the
// one before it.
enum class TutorialStep : int {
  _1_MoveField = 2,
  _2_Jump = 4,
  _3_Down = 8,
  _3_KillEnemy = 16,
  _4_AbilityUp = 32,
  _5_SkillLevelUp = 64,
  _6_Level5 = 128,
  _7_MissionReward = 256,
  _8_GetPet = 512,
  _9_GetBonusReward = 1024,
  _10_GetWeaponInShop = 2048,
  _10_EquipWeapon = 4096,
  _10_GetSkill = 8192,
  _11_Level20 = 16384,
  _12_ClearGoblin = 32768,
  Clear = 65536,
};

// The tutorial's stored progress on the player's "UserInfo" row: the task shown now and the
// tasks done. Whatever performs a task marks it here, also long before the chain reaches it, so
// the field, the modes and every screen can mark without the panel being there.
class TutorialProgress {
 public:
  static int CurrentStep();
  // The stored flags are a float column; they are combined as integers.
  static int64_t ClearFlags();
  static bool IsAllCleared() { return CurrentStep() == static_cast<int>(TutorialStep::Clear); }
  static bool IsCleared(int step) { return (ClearFlags() & step) != 0; }
  // Marks a task done and writes the flags at once. False when nothing changed: no player data,
  // the chain is finished, or the task was already marked.
  static bool SetClear(TutorialStep step);
  static bool SetClear(DatabaseManager& db, TutorialStep step);
  // One of the chain's tasks (the finished mark not counted).
  static bool IsTask(int step);
  static std::string TaskText(int step, int lastRewardGemNum);
};

}  // namespace mageborn
