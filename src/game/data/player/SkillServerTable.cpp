/*
 * Keeps the player's skill lists in memory as observable cells and turns them into columns for the
 * server. A row is either built new from the skill sheet or read from the server and padded to the
 * sheet's length; both paths end in lists_, which the getters, the slot edits and Operation read.
 * A slot edit changes the cells first, then emits the signal, then queues the write, which takes
 * its values from the cells.
 */
#include "game/data/player/SkillServerTable.h"

#include <algorithm>

#include "backend/client/JsonValue.h"
#include "engine/core/Log.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/player/PackedText.h"
#include "game/data/sheets/GameBalance.h"
#include "game/data/sheets/TableManager.h"

namespace mageborn {

namespace {

const std::vector<int> kDefaultSlots = {0, -1, -1, -1};

// A stored slot list of another length, or naming skills the sheet no longer has, would put
// casts on slots that do not exist: read it as four slots, unknown skills empty.
std::vector<int> FourKnownSlots(std::vector<int> values) {
  // Cuts a longer list and pads a shorter one with -1: {3, 5} becomes {3, 5, -1, -1}.
  values.resize(SkillServerTable::SlotCount, -1);
  for (int& id : values) {
    if (id != -1 && TableManager::Instance().SkillData().Find(id) == nullptr) id = -1;
  }
  return values;
}

}  // namespace

SkillServerTable::SkillServerTable(DatabaseManager& db) : PlayerTable(db, tableName_, "LoadStatusFailed") {
  // operator[] creates the three keys here, so each column is present, though possibly empty,
  // before a row is built or read.
  for (const char* c : {SkillAwakeNum, SkillLevel, SkillSlotIdx}) lists_[c];
  Fill(lists_[SkillSlotIdx], kDefaultSlots);
}

void SkillServerTable::Fill(Cells& cells, const std::vector<int>& values) {
  cells.clear();
  for (int v : values) cells.emplace_back(v);
}

std::vector<int> SkillServerTable::Values(const std::string& column) const {
  std::vector<int> out;
  if (auto it = lists_.find(column); it != lists_.end()) {
    for (const auto& c : it->second) out.push_back(c.Value());
  }
  return out;
}

// An unknown column, a negative id or an id past the end reads as 0, so a skill outside the lists
// counts as not awakened and at level 0.
int SkillServerTable::Entry(const std::string& column, int id) const {
  auto it = lists_.find(column);
  if (it == lists_.end() || id < 0 || static_cast<size_t>(id) >= it->second.size()) return 0;
  return it->second[static_cast<size_t>(id)].Value();
}

void SkillServerTable::ClearLocal() {
  // Only the cells go. The keys stay, so Operation still finds the columns.
  for (auto& [column, cells] : lists_) cells.clear();
}

void SkillServerTable::BuildNewRow(ColumnParams& row) {
  const size_t skills = TableManager::Instance().SkillTable().dataArray.size();
  std::vector<int> awake(skills, 0);
  // Skill 0 starts awakened because kDefaultSlots puts it in the first slot. An empty sheet has no
  // entry 0 to set.
  if (!awake.empty()) awake[0] = 1;
  Fill(lists_[SkillAwakeNum], awake);
  Fill(lists_[SkillLevel], std::vector<int>(skills, 0));
  Fill(lists_[SkillSlotIdx], kDefaultSlots);
  for (const char* c : {SkillAwakeNum, SkillLevel, SkillSlotIdx}) row.Add(c, Values(c));
}

int SkillServerTable::ReadExistingRow(const backend::JsonValue& row, ColumnParams& missing) {
  for (const char* c : {SkillAwakeNum, SkillLevel, SkillSlotIdx}) {
    backend::JsonValue list = row[c]["L"];
    if (!list.IsArray()) {
      // A missing level or awakening list is left empty here and filled with zeros by the padding
      // loop below; the slots have no such loop and take their default at once.
      Fill(lists_[c], std::string(c) == SkillSlotIdx ? kDefaultSlots : std::vector<int>{});
      continue;
    }
    std::vector<int> values;
    for (size_t i = 0; i < list.Size(); ++i) {
      // Each number arrives as text under "N". An entry that does not parse becomes 0 rather than
      // being dropped, which would shift the skill ids after it.
      values.push_back(static_cast<int>(PackedText::ParseNumber(list[i]["N"].AsString()).value_or(0)));
    }
    if (std::string(c) == SkillSlotIdx) values = FourKnownSlots(values);
    Fill(lists_[c], values);
  }
  // Skills added by a newer sheet start not awakened and at level 0.
  const size_t skills = TableManager::Instance().SkillTable().dataArray.size();
  int appended = 0;
  for (const char* c : {SkillAwakeNum, SkillLevel}) {
    Cells& cells = lists_[c];
    // Lists only grow: with 12 sheet rows and 10 stored entries, each list gains 2 and the method
    // returns 4. A stored list longer than the sheet keeps its extra entries.
    while (cells.size() < skills) {
      cells.emplace_back(0);
      ++appended;
    }
    missing.Add(c, Values(c));
  }
  return appended;
}

// The list is stored as given, without the trimming done on loading, so the caller passes
// SlotCount entries with -1 for an empty slot.
void SkillServerTable::UpdateSelectedSkillIdx(const std::vector<int>& slots) {
  Fill(lists_[SkillSlotIdx], slots);
  whenSelectedSkillIdxChanged.Emit(slots);
  SyncSkillSlotIdxToServer();
}

// Empties each slot holding the skill. The signal and the write go out even when no slot matched.
void SkillServerTable::RemoveSkillInEquipList(int skillId) {
  for (auto& slot : lists_[SkillSlotIdx]) {
    if (slot.Value() == skillId) slot.Set(-1);
  }
  whenSelectedSkillIdxChanged.Emit(Values(SkillSlotIdx));
  SyncSkillSlotIdxToServer();
}

bool SkillServerTable::AlreadyEquipedSkill(int skillId) const {
  auto slots = Values(SkillSlotIdx);
  return std::find(slots.begin(), slots.end(), skillId) != slots.end();
}

void SkillServerTable::SyncSkillSlotIdxToServer() {
  ColumnParams p;
  p.Add(SkillSlotIdx, Values(SkillSlotIdx));
  // A failed write is only logged here; the local slots keep the new choice.
  QueueUpdate(p, [](const backend::BackendResult& r) {
    if (!r.IsSuccess()) engine::Log::Warning("Skill slot update failed");
  });
}

// The cap grows with each awakening, so a skill with 0 awakenings has a maximum level of 0.
int SkillServerTable::GetSkillMaxLevel(int id) const { return GetSkillAwakeNum(id) * GameBalance::SkillAwakePlusNum; }

float SkillServerTable::GetSkillDamagePer(int id, int addLevel, float skillDamageAbility) const {
  const SkillTableData* row = TableManager::Instance().SkillData().Find(id);
  if (row == nullptr) return 0.f;
  // With damageper 100, damageaddvalue 5, stored level 3 and addLevel 1, d is 100 + 5 × 4 = 120;
  // an ability of 0.5 then gives 180.
  const float d = row->damageper + row->damageaddvalue * static_cast<float>(addLevel + GetSkillCurrentLevel(id));
  return d * (1.f + skillDamageAbility);
}

backend::requests::TransactionOp SkillServerTable::Operation(const std::vector<std::string>& columns) const {
  ColumnParams p;
  // Names that are not in lists_ are skipped, since Values would turn them into empty lists.
  for (const auto& c : columns) {
    if (lists_.contains(c)) p.Add(c, Values(c));
  }
  return PlayerTable::Operation(p);
}

}  // namespace mageborn
