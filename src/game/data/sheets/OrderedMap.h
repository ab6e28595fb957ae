#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace mageborn {

// Key -> row map that enumerates in insertion (sheet) order. Values point at the sheet's own rows,
// so a row read through the map is the very row of the sheet. Rows are never removed.
template <class K, class V>
class OrderedMap {
 public:
  using Entry = std::pair<K, const V*>;

  // False when the key is already present; the map is left unchanged then.
  bool Insert(const K& key, const V& row) {
    if (index_.contains(key)) {
      return false;
    }
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, &row);
    return true;
  }

  // Lookup for keys the data guarantees; a missing key is a programming error.
  const V& at(const K& key) const {
    const V* row = Find(key);
    if (row == nullptr) {
      throw std::out_of_range("missing key in sheet map");
    }
    return *row;
  }

  // Try-get form for keys that may be absent.
  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : entries_[it->second].second;
  }

  bool Contains(const K& key) const { return index_.contains(key); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<K, std::size_t> index_;
};

}  // namespace mageborn
