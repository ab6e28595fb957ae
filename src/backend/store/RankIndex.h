#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace mageborn::backend {

// Order-statistics index of every ranking's entries, kept in the server's memory: own rank and
// entry counts in O(log n) whatever the number of entries or distinct scores. Only sound when
// this process is the database's one writer (SQLite); the store feeds it after each commit.
class RankIndex {
 public:
  struct Key {
    double score = 0;
    std::int64_t reachedAt = 0;
    std::int64_t accountId = 0;
  };

  RankIndex();
  ~RankIndex();
  RankIndex(const RankIndex&) = delete;
  RankIndex& operator=(const RankIndex&) = delete;

  // Places the account's entry at `key`, replacing where it was.
  void Put(const std::string& ranking, const Key& key);
  // 1 + the entries ordered before the account's (higher score, or equal score reached earlier,
  // or reached at the same moment by a lower account id); nullopt when it has no entry.
  std::optional<std::int64_t> RankOf(const std::string& ranking, std::int64_t accountId) const;
  std::int64_t Count(const std::string& ranking) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace mageborn::backend
