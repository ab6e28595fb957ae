/*
 * Edits a working copy of the skill slots and stores it only when a placement goes through. The
 * expected path is to ask for the first conflict, clear that slot in the copy, ask again until the
 * answer is -1, and then place. Clearing alone stores nothing, so Reload drops such edits.
 */
#include "game/screens/growth/SkillSlotPlacement.h"

#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"

namespace mageborn {

SkillSlotPlacement::SkillSlotPlacement(DatabaseManager& db) : db_(db) { Reload(); }

void SkillSlotPlacement::Reload() {
  selectedSkillIdx = db_.skillServerTable.Values(SkillServerTable::SkillSlotIdx);
  // Forces the copy to SlotCount entries: missing ones become empty (-1) and extra ones are cut.
  selectedSkillIdx.resize(SkillServerTable::SlotCount, -1);
}

int SkillSlotPlacement::FirstConflict(int skillId) const {
  const auto& skills = TableManager::Instance().SkillData();
  const SkillTableData* chosen = skills.Find(skillId);
  if (chosen == nullptr) return -1;
  for (size_t slot = 0; slot < selectedSkillIdx.size(); ++slot) {
    const int other = selectedSkillIdx[slot];
    // The skill itself is no conflict, so it can move between slots.
    if (other == -1 || other == skillId) continue;
    const SkillTableData* row = skills.Find(other);
    if (row != nullptr && row->skilltype == chosen->skilltype) return static_cast<int>(slot);
  }
  return -1;
}

void SkillSlotPlacement::ClearSlot(int slot) {
  if (slot >= 0 && static_cast<size_t>(slot) < selectedSkillIdx.size())
    selectedSkillIdx[static_cast<size_t>(slot)] = -1;
}

bool SkillSlotPlacement::Place(int skillId, int slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= selectedSkillIdx.size()) return false;
  if (TableManager::Instance().SkillData().Find(skillId) == nullptr || FirstConflict(skillId) != -1) return false;
  if (beforeStore) beforeStore();
  // With slots {5, -1, 7, -1} and no type conflict, placing 5 in slot 2 gives {-1, -1, 5, -1}: the
  // old copy of 5 is emptied and 7 is replaced.
  for (size_t k = 0; k < selectedSkillIdx.size(); ++k) {
    if (static_cast<int>(k) == slot) {
      selectedSkillIdx[k] = skillId;
    } else if (selectedSkillIdx[k] == skillId) {
      selectedSkillIdx[k] = -1;
    }
  }
  db_.skillServerTable.UpdateSelectedSkillIdx(selectedSkillIdx);
  return true;
}

}  // namespace mageborn
