#pragma once

#include <string>
#include <vector>

#include "game/data/player/FlatTable.h"

namespace mageborn {

// "PostReceipt": the mails whose goods have reached the player's row, as a ",id,id" list of the
// latest ones. Written in the goods' own transaction, so a grant whose answer was lost is known
// to be paid at the next start.
class PostReceiptTable : public FlatTable<std::string> {
 public:
  static constexpr const char* tableName_ = "PostReceipt";
  static constexpr const char* paidPosts = "paidPosts";
  // Far more than a run's leftovers; keeps the row small.
  static constexpr std::size_t MaxKept = 64;

  explicit PostReceiptTable(DatabaseManager& db)
      : FlatTable(db, "PostReceiptTable", tableName_, "LoadStatusFailed", {{paidPosts, ""}}) {}

  bool Paid(const std::string& inDate) const;
  // Local only: the grant's write sends the column with its goods.
  void Record(const std::vector<std::string>& inDates);
};

}  // namespace mageborn
