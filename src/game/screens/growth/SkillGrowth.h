#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "backend/client/BackendRequests.h"

namespace mageborn {

class DatabaseManager;
struct SkillTableData;

// The skill rules, checked then applied: level-ups within the awakening cap, awakenings that
// consume weapon copies (the first one is learning), and the gem-paid refund of every skill
// point. The skill screen and the balance run both grow skills through it.
class SkillGrowth {
 public:
  enum class Refusal { None, MaxLevel, NoSkillPoint, MaxAwake, NoWeapons, NoGems, UnknownSkill };
  static constexpr double LevelUpSaveDelay = 2.0;
  static constexpr const char* LevelUpSaveKey = "Skill.Level";

  explicit SkillGrowth(DatabaseManager& db) : db_(db) {}

  int Level(int id) const;
  int Cap(int id) const;
  int AwakeNum(int id) const;
  bool Learned(int id) const { return Cap(id) > 0; }
  // Copies of the awakening weapon owned now, and how many one awakening takes.
  int AwakeWeaponCount(const SkillTableData& row) const;

  Refusal CanLevelUp(int id) const;
  // One skill point for one level; the save follows 2 s after the last level-up.
  Refusal LevelUp(int id);
  Refusal CanAwaken(int id) const;
  // Consumes the weapon copies and raises the cap by 10; written at once.
  Refusal Awaken(int id);

  int ResetPrice() const;
  Refusal CanReset() const;
  // Every skill level back to points, every slot emptied, for gems; written at once. Checked
  // again here, so a second question answered yes spends nothing. `onSaved` runs on success.
  Refusal Reset(std::function<void()> onSaved);

  static std::string_view Message(Refusal refusal);

 private:
  // Read when the save is sent, so a level-up in between is carried along.
  static std::vector<backend::requests::TransactionOp> LevelUpSaveOperations(const DatabaseManager& db);
  DatabaseManager& db_;
};

}  // namespace mageborn
