#pragma once

#include <functional>
#include <utility>

#include "engine/reactive/Signal.h"

namespace mageborn::engine {

// A value cell: Set notifies only when the value changes; a new subscriber is handed the current
// value at once.
template <typename T>
class Observable {
 public:
  Observable() = default;
  explicit Observable(T initial) : value_(std::move(initial)) {}
  Observable(const Observable&) = delete;
  Observable& operator=(const Observable&) = delete;

  const T& Value() const { return value_; }
  operator const T&() const { return value_; }

  void Set(T value) {
    if (value_ == value) return;
    value_ = std::move(value);
    changed_.Emit(value_);
  }
  // Notifies even when the value is equal, for values mutated in place.
  void SetAndForceNotify(T value) {
    value_ = std::move(value);
    changed_.Emit(value_);
  }
  Observable& operator=(T value) {
    Set(std::move(value));
    return *this;
  }

  // Watching does not change the value, so readers can be handed a const cell.
  [[nodiscard]] Subscription Subscribe(std::function<void(const T&)> handler) const {
    handler(value_);
    return changed_.Subscribe(std::move(handler));
  }
  // Only later changes, without the replay of the current value.
  [[nodiscard]] Subscription SubscribeChanges(std::function<void(const T&)> handler) const {
    return changed_.Subscribe(std::move(handler));
  }

 private:
  T value_{};
  mutable Signal<const T&> changed_;
};

}  // namespace mageborn::engine
