#pragma once

#include <string>

#include "game/data/player/FlatTable.h"

namespace mageborn {

// "Equipment": the index of the equipped item of each kind (-1 magic book: none).
class EquipmentTable : public FlatTable<int> {
 public:
  static constexpr const char* tableName_ = "Equipment";
  static constexpr const char* Weapon = "Weapon";
  static constexpr const char* Pet = "Pet";
  static constexpr const char* MagicBook = "MagicBook";
  static constexpr const char* Potion = "Potion";
  static constexpr const char* Costume = "Costume";

  explicit EquipmentTable(DatabaseManager& db)
      : FlatTable(db, "EquipmentTable", tableName_, "LoadStatusFailed",
                  {{Weapon, 0}, {Pet, 0}, {MagicBook, -1}, {Potion, 0}, {Costume, 0}}) {}

  void ChangeEquip(const std::string& column, int index) {
    if (SetLocal(column, index)) SyncData(column);
  }
  // The result is ignored: the local choice stands and the next change writes it again.
  void SyncData(const std::string& column) {
    QueueUpdate(CurrentValues({column}), [](const backend::BackendResult&) {});
  }
};

}  // namespace mageborn
