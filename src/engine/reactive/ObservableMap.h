/*
 * Stores the pairs in a vector for stable order and a hash index from key to vector position for
 * lookup. Set and Remove bring both into step before they emit, so handlers see the map as it is
 * after the change. Subscribing replays nothing that is already stored.
 */
#pragma once

#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/reactive/Signal.h"

namespace mageborn::engine {

// A key-to-value map that keeps insertion order and notifies additions, removals and
// replacements. Replacing with an equal value is not a change.
template <typename K, typename V>
class ObservableMap {
 public:
  struct Replacement {
    // References hold only during the callback, since oldValue is a local of Set; copy what must
    // outlive it.
    const K& key;
    const V& oldValue;
    const V& newValue;
  };

  ObservableMap() = default;
  ObservableMap(const ObservableMap&) = delete;
  ObservableMap& operator=(const ObservableMap&) = delete;

  bool Contains(const K& key) const { return index_.contains(key); }
  size_t size() const { return entries_.size(); }
  const std::vector<std::pair<K, V>>& entries() const { return entries_; }

  // Null when absent. The pointer goes into the vector, so adding or removing entries can
  // invalidate it.
  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  // Throws std::out_of_range for a missing key.
  const V& At(const K& key) const { return entries_.at(index_.at(key)).second; }

  // Adds or replaces; returns true when the map changed.
  bool Set(const K& key, V value) {
    auto it = index_.find(key);
    if (it == index_.end()) {
      // The size before the append is the new entry's position: the third key gets 2.
      index_.emplace(key, entries_.size());
      entries_.emplace_back(key, std::move(value));
      added_.Emit(entries_.back().first, entries_.back().second);
      return true;
    }
    V& slot = entries_[it->second].second;
    if (slot == value) return false;
    V old = std::exchange(slot, std::move(value));
    replaced_.Emit(Replacement{entries_[it->second].first, old, slot});
    return true;
  }

  bool Remove(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    size_t pos = it->second;
    // Moved out first so handlers still get the key and value after the erase. Clear passes a key
    // that lives in this entry, so key must not be read from here on.
    std::pair<K, V> removed = std::move(entries_[pos]);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
    index_.erase(it);
    // Later entries slid down by one: with a, b, c at 0, 1, 2, removing a leaves b at 0 and c at
    // 1. This makes removal linear in the map's size.
    for (auto& [k, i] : index_) {
      if (i > pos) --i;
    }
    removed_.Emit(removed.first, removed.second);
    return true;
  }

  // Goes from the back, so no positions need shifting, and OnRemove fires per entry, newest first.
  void Clear() {
    while (!entries_.empty()) Remove(entries_.back().first);
  }

  [[nodiscard]] Subscription OnAdd(std::function<void(const K&, const V&)> h) { return added_.Subscribe(std::move(h)); }
  [[nodiscard]] Subscription OnRemove(std::function<void(const K&, const V&)> h) {
    return removed_.Subscribe(std::move(h));
  }
  [[nodiscard]] Subscription OnReplace(std::function<void(const Replacement&)> h) {
    return replaced_.Subscribe(std::move(h));
  }

 private:
  std::vector<std::pair<K, V>> entries_;
  std::unordered_map<K, size_t> index_;
  Signal<const K&, const V&> added_;
  Signal<const K&, const V&> removed_;
  Signal<const Replacement&> replaced_;
};

}  // namespace mageborn::engine
