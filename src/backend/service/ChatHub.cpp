/*
 * Passes chat lines to the subscribers of this process from two sources: Deliver, for lines sent
 * here, and a poll thread that reads the store. Both end in Publish, which holds the list's lock
 * shared while the callbacks run. Recently seen ids are remembered so that a polled line is
 * published once. The destructor wakes the poll thread and joins it.
 */
#include "backend/service/ChatHub.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <thread>

#include "backend/service/UtcTime.h"
#include "backend/store/Store.h"

namespace mageborn::backend {

struct ChatSubscription::State {
  std::shared_mutex mutex;  // shared while delivering, exclusive to change the list
  std::map<std::uint64_t, ChatHub::Callback> callbacks;
  std::uint64_t nextId = 1;
};

ChatSubscription::ChatSubscription(ChatSubscription&& other) noexcept
    : state_(std::move(other.state_)), id_(other.id_) {
  other.id_ = 0;
}

ChatSubscription& ChatSubscription::operator=(ChatSubscription&& other) noexcept {
  if (this != &other) {
    Reset();
    state_ = std::move(other.state_);
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

void ChatSubscription::Reset() {
  // The exclusive lock waits until Publish has released its shared one, so the callback cannot run
  // after Reset returns. Called from inside a callback, it would wait for itself.
  if (state_ && id_ != 0) {
    std::unique_lock lock(state_->mutex);
    state_->callbacks.erase(id_);
  }
  state_.reset();
  id_ = 0;
}

struct ChatHub::Impl {
  Store& store;
  // Shared with each subscription, so a Reset after the hub is gone still finds a live mutex and
  // list.
  std::shared_ptr<ChatSubscription::State> state = std::make_shared<ChatSubscription::State>();
  std::mutex seenMutex;
  std::set<std::int64_t> seen;  // ids handed out (or sent from here) lately
  std::int64_t cursor = 0;
  std::mutex stopMutex;
  std::condition_variable stopSignal;
  bool stopping = false;
  std::thread poller;

  explicit Impl(Store& s) : store(s) {}

  // True when the id is new; remembers it.
  bool Remember(std::int64_t id) {
    std::lock_guard lock(seenMutex);
    // Beyond 4096 ids the lowest go first; those lie furthest behind the poll's cursor.
    if (!seen.insert(id).second) return false;
    while (seen.size() > 4096) seen.erase(seen.begin());
    return true;
  }

  void Publish(const ChatMessage& m) {
    std::shared_lock lock(state->mutex);
    for (auto& [id, callback] : state->callbacks) callback(m);
  }
};

ChatHub::ChatHub(Store& store, bool pollDatabase, int pollMilliseconds) : impl_(std::make_unique<Impl>(store)) {
  if (!pollDatabase) return;
  // Starts at the newest stored line, so history is not published; set before the thread exists,
  // which then uses the cursor without a lock.
  store.Read([&](SqlSession& s) { impl_->cursor = store.LastChatId(s); });
  impl_->poller = std::thread([this, pollMilliseconds] { PollLoop(pollMilliseconds); });
}

ChatHub::~ChatHub() {
  {
    std::lock_guard lock(impl_->stopMutex);
    impl_->stopping = true;
  }
  impl_->stopSignal.notify_all();
  if (impl_->poller.joinable()) impl_->poller.join();
}

ChatSubscription ChatHub::Subscribe(Callback callback) {
  auto& state = impl_->state;
  std::unique_lock lock(state->mutex);
  std::uint64_t id = state->nextId++;
  state->callbacks.emplace(id, std::move(callback));
  return ChatSubscription(state, id);
}

void ChatHub::MarkLocal(std::int64_t id) { impl_->Remember(id); }

void ChatHub::Deliver(const ChatMessage& message) { impl_->Publish(message); }

void ChatHub::PollLoop(int pollMilliseconds) {
  for (;;) {
    {
      std::unique_lock lock(impl_->stopMutex);
      if (impl_->stopSignal.wait_for(lock, std::chrono::milliseconds(pollMilliseconds),
                                     [&] { return impl_->stopping; })) {
        return;
      }
    }
    std::vector<ChatRecord> lines;
    try {
      // Ids are handed out before commit, so a lower id can become visible after a higher one:
      // look a little behind the cursor and drop what was already handed out.
      std::int64_t from = impl_->cursor > 256 ? impl_->cursor - 256 : 0;
      impl_->store.Read([&](SqlSession& s) { lines = impl_->store.ChatAfter(s, from, 1000); });
    } catch (const std::exception&) {
      continue;  // the database is away; try again on the next tick
    }
    for (auto& line : lines) {
      // Moves on for lines sent from here too, before Remember drops them.
      if (line.id > impl_->cursor) impl_->cursor = line.id;
      if (!impl_->Remember(line.id)) continue;
      impl_->Publish(ChatMessage{line.id, line.senderInDate, line.nickname, line.text, line.filteredText,
                                 FormatUtc(line.createdAt)});
    }
  }
}

}  // namespace mageborn::backend
