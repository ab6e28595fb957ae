#pragma once

#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace mageborn::engine {

// A bounded map that forgets the least recently used entry first. The evict callback lets the
// owner free what a value holds (e.g. a texture).
template <typename Key, typename Value, typename Hash = std::hash<Key>>
class LruCache {
 public:
  explicit LruCache(size_t capacity, std::function<void(Value&)> evict = {})
      : capacity_(capacity < 1 ? 1 : capacity), evict_(std::move(evict)) {}
  ~LruCache() { Clear(); }
  LruCache(const LruCache&) = delete;
  LruCache& operator=(const LruCache&) = delete;

  Value* Find(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->second;
  }
  Value& Insert(Key key, Value value) {
    if (auto it = index_.find(key); it != index_.end()) Remove(it);
    order_.emplace_front(std::move(key), std::move(value));
    index_.emplace(order_.front().first, order_.begin());
    while (order_.size() > capacity_) Remove(index_.find(order_.back().first));
    return order_.front().second;
  }
  void Clear() {
    if (evict_) {
      for (auto& [k, v] : order_) evict_(v);
    }
    order_.clear();
    index_.clear();
  }
  // Forgets the least recently used entry; false when there is none.
  bool RemoveOldest() {
    if (order_.empty()) return false;
    Remove(index_.find(order_.back().first));
    return true;
  }
  size_t size() const { return order_.size(); }
  size_t capacity() const { return capacity_; }

 private:
  using Entry = std::pair<Key, Value>;
  void Remove(typename std::unordered_map<Key, typename std::list<Entry>::iterator, Hash>::iterator it) {
    if (evict_) evict_(it->second->second);
    order_.erase(it->second);
    index_.erase(it);
  }

  size_t capacity_;
  std::function<void(Value&)> evict_;
  std::list<Entry> order_;
  std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> index_;
};

}  // namespace mageborn::engine
