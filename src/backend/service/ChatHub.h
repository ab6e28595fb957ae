#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace mageborn::backend {

class Store;

struct ChatMessage {
  std::int64_t id = 0;
  std::string senderInDate;  // the sender's account id
  std::string nickname;
  std::string text;
  std::string filteredText;  // text with filtered words masked, for readers with the filter on
  std::string utcTime;
};

class ChatHub;

// Ends its subscription when destroyed or reset; waits for a callback that is running.
class ChatSubscription {
 public:
  ChatSubscription() = default;
  ChatSubscription(ChatSubscription&& other) noexcept;
  ChatSubscription& operator=(ChatSubscription&& other) noexcept;
  ChatSubscription(const ChatSubscription&) = delete;
  ChatSubscription& operator=(const ChatSubscription&) = delete;
  ~ChatSubscription() { Reset(); }
  void Reset();
  explicit operator bool() const { return id_ != 0; }

 private:
  friend class ChatHub;
  struct State;
  ChatSubscription(std::shared_ptr<State> state, std::uint64_t id) : state_(std::move(state)), id_(id) {}
  std::shared_ptr<State> state_;
  std::uint64_t id_ = 0;
};

// Hands every chat line to the subscribers of this process. Lines sent through other processes
// on the same database arrive through a poll of the shared messages table.
class ChatHub {
 public:
  using Callback = std::function<void(const ChatMessage&)>;
  ChatHub(Store& store, bool pollDatabase, int pollMilliseconds);
  ~ChatHub();
  ChatHub(const ChatHub&) = delete;
  ChatHub& operator=(const ChatHub&) = delete;

  // The callback runs on the sending thread, or on the hub's poll thread; it must not call
  // Subscribe or reset a subscription of this hub.
  ChatSubscription Subscribe(Callback callback);

  // Called by the service inside the write that stores the line, so the poll never hands the
  // same line out a second time.
  void MarkLocal(std::int64_t id);
  // Called after the line is committed.
  void Deliver(const ChatMessage& message);

 private:
  void PollLoop(int pollMilliseconds);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace mageborn::backend
