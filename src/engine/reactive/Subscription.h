#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace mageborn::engine {

// Ends a subscription when destroyed (or on Dispose). Move-only, so exactly one owner ends it.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> unsubscribe) : unsubscribe_(std::move(unsubscribe)) {}
  Subscription(Subscription&& other) noexcept : unsubscribe_(std::exchange(other.unsubscribe_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Dispose();
      unsubscribe_ = std::exchange(other.unsubscribe_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Dispose(); }

  void Dispose() {
    if (auto fn = std::exchange(unsubscribe_, nullptr)) fn();
  }
  bool active() const { return static_cast<bool>(unsubscribe_); }

 private:
  std::function<void()> unsubscribe_;
};

// Holds many subscriptions for one owner; all end together.
class SubscriptionBag {
 public:
  void Add(Subscription subscription) { items_.push_back(std::move(subscription)); }
  SubscriptionBag& operator+=(Subscription subscription) {
    Add(std::move(subscription));
    return *this;
  }
  void Clear() {
    // Ending one subscription may add to this bag again; swap first so that stays safe.
    std::vector<Subscription> items;
    items.swap(items_);
    items.clear();
  }
  size_t size() const { return items_.size(); }
  ~SubscriptionBag() { Clear(); }

 private:
  std::vector<Subscription> items_;
};

}  // namespace mageborn::engine
