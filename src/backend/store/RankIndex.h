#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mageborn::backend {

// Order-statistics index of every ranking's entries, kept in the server's memory: own rank and
// entry counts in O(log n) whatever the number of entries or distinct scores. The store feeds it
// after each of its own commits and, on a database several servers share, with every best the
// others committed (RankFollower).
class RankIndex {
 public:
  struct Key {
    double score = 0;
    std::int64_t reachedAt = 0;
    std::int64_t accountId = 0;
  };

  // The ranking order: best score first, then earlier reach, then lower account id.
  static bool Ahead(const Key& a, const Key& b) {
    if (a.score != b.score) return a.score > b.score;
    if (a.reachedAt != b.reachedAt) return a.reachedAt < b.reachedAt;
    return a.accountId < b.accountId;
  }

  RankIndex();
  ~RankIndex();
  RankIndex(const RankIndex&) = delete;
  RankIndex& operator=(const RankIndex&) = delete;

  // Places the account's entry at `key` unless it already stands at a score at least as high.
  // A best only ever rises, so feeding the same best twice, or an older one late, changes nothing.
  void Put(const std::string& ranking, const Key& key);
  // 1 + the entries ordered before the account's (higher score, or equal score reached earlier,
  // or reached at the same moment by a lower account id); nullopt when it has no entry.
  std::optional<std::int64_t> RankOf(const std::string& ranking, std::int64_t accountId) const;
  std::int64_t Count(const std::string& ranking) const;
  // The first `limit` entries in ranking order.
  std::vector<Key> Top(const std::string& ranking, std::size_t limit) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace mageborn::backend
