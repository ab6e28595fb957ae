#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/reactive/Subscription.h"

namespace mageborn::engine {

// An event with no replay: subscribers hear only what is emitted after they subscribe.
// Subscribing or unsubscribing during an emission is safe; a slot added mid-emission is not called
// until the next one.
template <typename... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  Signal() : state_(std::make_shared<State>()) {}
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  Signal(Signal&&) noexcept = default;
  Signal& operator=(Signal&&) noexcept = default;

  [[nodiscard]] Subscription Subscribe(Handler handler) {
    uint64_t id = ++state_->nextId;
    state_->slots.push_back({id, std::move(handler)});
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, id] {
      if (auto state = weak.lock()) state->Remove(id);
    });
  }

  void Emit(Args... args) const {
    auto state = state_;  // keeps the slots alive if the owner goes away mid-emission
    ++state->emitting;
    size_t count = state->slots.size();
    for (size_t i = 0; i < count && i < state->slots.size(); ++i) {
      if (state->slots[i].handler) state->slots[i].handler(args...);
    }
    if (--state->emitting == 0) state->Compact();
  }

  size_t subscriberCount() const {
    size_t n = 0;
    for (auto& s : state_->slots) n += s.handler ? 1 : 0;
    return n;
  }

 private:
  struct Slot {
    uint64_t id;
    Handler handler;
  };
  struct State {
    std::vector<Slot> slots;
    uint64_t nextId = 0;
    int emitting = 0;
    void Remove(uint64_t id) {
      for (auto& s : slots) {
        if (s.id == id) s.handler = nullptr;
      }
      if (emitting == 0) Compact();
    }
    void Compact() {
      std::erase_if(slots, [](const Slot& s) { return !s.handler; });
    }
  };
  std::shared_ptr<State> state_;
};

}  // namespace mageborn::engine
