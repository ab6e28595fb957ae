#pragma once

#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"

namespace mageborn::testing {

// The skill lists of a new account (a direct field start never loads them): the first skill
// awakened once, every level 0, the first skill in slot 1.
inline void GiveNewPlayerSkills(DatabaseManager& db) {
  const size_t skills = TableManager::Instance().SkillTable().dataArray.size();
  SkillServerTable& table = db.skillServerTable;
  for (const char* column : {SkillServerTable::SkillAwakeNum, SkillServerTable::SkillLevel}) {
    auto& cells = table.List(column);
    cells.clear();
    for (size_t i = 0; i < skills; ++i)
      cells.emplace_back(std::string(column) == SkillServerTable::SkillAwakeNum && i == 0 ? 1 : 0);
  }
  auto& slots = table.List(SkillServerTable::SkillSlotIdx);
  slots.clear();
  for (int id : {0, -1, -1, -1}) slots.emplace_back(id);
}

}  // namespace mageborn::testing
