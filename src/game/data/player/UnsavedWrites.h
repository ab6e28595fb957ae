#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace mageborn {

// Row writes the back-end did not take (a full disk, a folder gone read-only, a lost network),
// kept so that the next save sends them again. Per row it keeps the last value each column was
// sent with. Writes are numbered when they are sent: an answer about an older write than the
// newest one already answered for a column changes nothing, so a late failure never brings back
// a value a newer write has already stored.
class UnsavedWrites {
 public:
  struct Row {
    std::string table;
    std::string inDate;
    std::string columnsJson;  // the pending columns as one typed-row object
  };

  // The number of a write about to be sent.
  std::uint64_t Issue() { return ++issued_; }
  // The answer to write `seq` of these columns: `pending` when it is to be sent again. Returns
  // true when it changed whether anything is pending.
  bool Answer(std::uint64_t seq, const std::string& table, const std::string& inDate, const std::string& columnsJson,
              bool pending);

  bool Empty() const { return pendingCount_ == 0; }
  std::vector<Row> Rows() const;

  // Whether sending the same write again may succeed: the network, the server's own trouble,
  // throttling or an expired session; not a write the server refused as wrong.
  static bool WorthRetrying(int status);

 private:
  struct Column {
    std::uint64_t seq = 0;
    std::string value;  // JSON text
    bool pending = false;
  };
  std::map<std::pair<std::string, std::string>, std::map<std::string, Column>> rows_;
  std::uint64_t issued_ = 0;
  std::size_t pendingCount_ = 0;
};

}  // namespace mageborn
