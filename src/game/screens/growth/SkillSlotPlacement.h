#pragma once

#include <functional>
#include <vector>

namespace mageborn {

class DatabaseManager;

// The slot rule: a skill sits in at most one of the four slots, and two different skills of
// the same type never sit together. Works on a copy of the stored slots; only a placement
// without conflict stores the copy (with any slots emptied on the way).
class SkillSlotPlacement {
 public:
  explicit SkillSlotPlacement(DatabaseManager& db);

  // The working copy: a skill id or -1 per slot.
  std::vector<int> selectedSkillIdx;
  // Runs just before a placement is stored (auto-hunt drops its queued casts).
  std::function<void()> beforeStore;

  // Back to the stored slots.
  void Reload();
  // The first slot, in slot order, holding another skill of the type of skillId; -1 if none.
  int FirstConflict(int skillId) const;
  void ClearSlot(int slot);
  // Puts the skill in the slot, moving it from any other, and stores the copy; false (and
  // nothing stored) while a conflict remains or the slot does not exist.
  bool Place(int skillId, int slot);

 private:
  DatabaseManager& db_;
};

}  // namespace mageborn
