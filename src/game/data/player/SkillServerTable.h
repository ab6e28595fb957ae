#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/reactive/Observable.h"
#include "engine/reactive/Signal.h"
#include "game/data/player/PlayerTable.h"

namespace mageborn {

// "Skill": three list columns. "SkillAwakeNum" and "SkillLevel" hold one entry per skill sheet
// row (indexed by skill id), "SkillSlotIdx" the skill of each of the four quick slots (-1 empty).
class SkillServerTable : public PlayerTable {
 public:
  static constexpr const char* tableName_ = "Skill";
  static constexpr const char* SkillAwakeNum = "SkillAwakeNum";
  static constexpr const char* SkillLevel = "SkillLevel";
  static constexpr const char* SkillSlotIdx = "SkillSlotIdx";
  using Cells = std::deque<engine::Observable<int>>;
  static constexpr int SlotCount = 4;

  explicit SkillServerTable(DatabaseManager& db);

  Cells& List(const std::string& column) { return lists_[column]; }
  Cells& SelectedSkillIdx() { return lists_[SkillSlotIdx]; }
  std::vector<int> Values(const std::string& column) const;

  void UpdateSelectedSkillIdx(const std::vector<int>& slots);
  void RemoveSkillInEquipList(int skillId);
  bool AlreadyEquipedSkill(int skillId) const;
  void SyncSkillSlotIdxToServer();
  bool HasSkill(int) const { return true; }  // every skill is available

  int GetSkillAwakeNum(int id) const { return Entry(SkillAwakeNum, id); }
  int GetSkillCurrentLevel(int id) const { return Entry(SkillLevel, id); }
  int GetSkillMaxLevel(int id) const;
  // damageper + damageaddvalue × (addLevel + level), times (1 + skillDamageAbility). The
  // player's skill-damage stat sums memory, weapons, books and costumes, which this table cannot
  // see: the caller gives it.
  float GetSkillDamagePer(int id, int addLevel, float skillDamageAbility = 0.f) const;

  // A transaction row operation writing these lists' current values.
  using PlayerTable::Operation;
  backend::requests::TransactionOp Operation(const std::vector<std::string>& columns) const;

  engine::Signal<const std::vector<int>&> whenSelectedSkillIdxChanged;

 protected:
  void ClearLocal() override;
  void BuildNewRow(ColumnParams& row) override;
  int ReadExistingRow(const backend::JsonValue& row, ColumnParams& missing) override;

 private:
  int Entry(const std::string& column, int id) const;
  static void Fill(Cells& cells, const std::vector<int>& values);
  std::map<std::string, Cells> lists_;
};

}  // namespace mageborn
