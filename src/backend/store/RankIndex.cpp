/*
 * Keeps, per ranking name, an ordered tree of entries and a map from account to its key, all
 * behind one reader-writer lock. Writes go through the map first to find the entry a new score
 * replaces; rank lookups go from account to key to position in the tree. Counts and top lists read
 * the tree alone.
 */
#include "backend/store/RankIndex.h"

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <map>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace mageborn::backend {
namespace {

struct Before {
  bool operator()(const RankIndex::Key& a, const RankIndex::Key& b) const { return RankIndex::Ahead(a, b); }
};

// A red-black tree whose nodes carry subtree sizes, so the position of a key is one descent.
using OrderTree = __gnu_pbds::tree<RankIndex::Key, __gnu_pbds::null_type, Before, __gnu_pbds::rb_tree_tag,
                                   __gnu_pbds::tree_order_statistics_node_update>;

// Both members hold the same keys, one per account; a key changed in one alone could no longer be
// found in the other.
struct Ranking {
  OrderTree order;
  std::unordered_map<std::int64_t, RankIndex::Key> byAccount;
};

}  // namespace

struct RankIndex::Impl {
  mutable std::shared_mutex mutex;
  std::map<std::string, Ranking, std::less<>> rankings;
};

RankIndex::RankIndex() : impl_(std::make_unique<Impl>()) {}
RankIndex::~RankIndex() = default;

void RankIndex::Put(const std::string& ranking, const Key& key) {
  std::unique_lock lock(impl_->mutex);
  Ranking& r = impl_->rankings[ranking];
  auto [it, inserted] = r.byAccount.try_emplace(key.accountId, key);
  if (!inserted) {
    if (!(key.score > it->second.score)) return;
    // The tree finds entries by their full key, so the old key must be erased before the map's
    // copy is overwritten.
    r.order.erase(it->second);
    it->second = key;
  }
  r.order.insert(key);
}

std::optional<std::int64_t> RankIndex::RankOf(const std::string& ranking, std::int64_t accountId) const {
  std::shared_lock lock(impl_->mutex);
  auto r = impl_->rankings.find(ranking);
  if (r == impl_->rankings.end()) return std::nullopt;
  auto it = r->second.byAccount.find(accountId);
  if (it == r->second.byAccount.end()) return std::nullopt;
  // order_of_key counts the keys strictly ahead: with scores 90, 80 and 70, the 80 has one ahead
  // and ranks 2.
  return static_cast<std::int64_t>(r->second.order.order_of_key(it->second)) + 1;
}

std::int64_t RankIndex::Count(const std::string& ranking) const {
  std::shared_lock lock(impl_->mutex);
  auto it = impl_->rankings.find(ranking);
  return it == impl_->rankings.end() ? 0 : static_cast<std::int64_t>(it->second.order.size());
}

std::vector<RankIndex::Key> RankIndex::Top(const std::string& ranking, std::size_t limit) const {
  std::shared_lock lock(impl_->mutex);
  std::vector<Key> out;
  auto it = impl_->rankings.find(ranking);
  if (it == impl_->rankings.end()) return out;
  for (auto key = it->second.order.begin(); key != it->second.order.end() && out.size() < limit; ++key) {
    out.push_back(*key);
  }
  return out;
}

}  // namespace mageborn::backend
