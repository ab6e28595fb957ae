#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/data/player/FlatTable.h"
#include "game/framework/GameTypes.h"

namespace mageborn {

// "Goods": currencies and potions, held as floats.
class GoodsTable : public FlatTable<float> {
 public:
  static constexpr const char* tableName_ = "Goods";
  static constexpr const char* Gold = "Gold";
  static constexpr const char* BlueStone = "BlueStone";
  static constexpr const char* MagicStone = "MagicStone";
  static constexpr const char* Ticket = "Ticket";
  static constexpr const char* BonusSpinKey = "BonusSpin";
  static constexpr const char* Potion_0 = "Potion_0";
  static constexpr const char* Potion_1 = "Potion_1";
  static constexpr const char* Potion_2 = "Potion_2";

  explicit GoodsTable(DatabaseManager& db);

  // The column for Gold, BlueStone, MagicStone and Ticket; "미등록" for any other kind.
  static std::string GetGoodsKey(Item_Type type);
  static std::string GetPosionKey(int index);

  float GetCurrentGoods(const std::string& column) const { return Value(column); }
  void AddLocalData(const std::string& column, float amount);
  void GetGold(float amount) { AddLocalData(Gold, amount); }
  void GetBlueStone(float amount) { AddLocalData(BlueStone, amount); }
  // Also posts "기억의파편 획득(+N)" to the system log.
  void GetMagicStone(float amount);

  // One column through the queue: whenRequestComplete first, then whenSyncSuccess on success.
  void SyncToServerEach(const std::string& column, std::function<void()> whenSyncSuccess = {},
                        std::function<void()> whenRequestComplete = {});
  // Every column (or only those listed) in one queued update; the result is ignored.
  void SyncAllData(const std::optional<std::vector<std::string>>& columns = std::nullopt);
  // Every column in one synchronous update, for the quit save.
  backend::BackendResult SyncAllDataForce();
};

}  // namespace mageborn
