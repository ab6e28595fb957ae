/*
 * Lets chat listeners join through the service, hands them its lines as shared JSON text, and cuts
 * them off once their session token is no longer valid. Join passes the service's checks,
 * subscribes to the chat hub and files a Subscriber under a new id, which SetFilter and Leave then
 * use. A checker thread, started by the constructor and joined by the destructor, looks at the
 * tokens on a timer. mutex_ guards the subscriber map; endMutex_, taken first, makes Leave wait
 * for ended callbacks in progress.
 */
#include "backend/client/ServiceChatSource.h"

#include <atomic>

#include <nlohmann/json.hpp>

#include "backend/client/BackendRequests.h"
#include "backend/service/GameService.h"

namespace mageborn::backend {

struct ServiceChatSource::Subscriber {
  // Shared with the delivery callback, which reads it without taking mutex_.
  std::shared_ptr<std::atomic<bool>> filter = std::make_shared<std::atomic<bool>>(false);
  ChatSubscription subscription;
  std::string token;
  Ended ended;
};

// One line goes to every socket: it is written out once per message (and filter setting), not once
// per subscriber, which dominated a fan-out to thousands of sockets.
struct ServiceChatSource::LineCache {
  std::mutex mutex;
  std::int64_t id = -1;
  std::shared_ptr<const std::string> text[2];  // [0] as sent, [1] filtered; null until first asked for
  std::shared_ptr<const std::string> For(const ChatMessage& m, bool filtered) {
    std::lock_guard lock(mutex);
    // Only one message is held at a time, so another id drops both texts. While it is held,
    // callers with the same filter setting get the same pointer.
    if (id != m.id) {
      id = m.id;
      text[0].reset();
      text[1].reset();
    }
    auto& line = text[filtered ? 1 : 0];
    if (!line) {
      line = std::make_shared<const std::string>(nlohmann::json{
          {"id", m.id},
          {"inDate", m.senderInDate},
          {"nickname", m.nickname},
          {"text", filtered ? m.filteredText : m.text},
          {"time", m.utcTime}}.dump());
    }
    return line;
  }
};

ServiceChatSource::ServiceChatSource(GameService& service, std::chrono::milliseconds sessionCheck)
    : service_(service), lines_(std::make_shared<LineCache>()), sessionCheck_(sessionCheck) {
  checker_ = std::thread([this] { CheckSessions(); });
}

ServiceChatSource::~ServiceChatSource() {
  // Declared outside the lock, so the subscriptions are destroyed only after mutex_ is released
  // and the checker has been joined.
  std::map<std::uint64_t, std::unique_ptr<Subscriber>> all;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    all.swap(subscribers_);
  }
  stopSignal_.notify_all();
  checker_.join();
}

void ServiceChatSource::CheckSessions() {
  std::unique_lock lock(mutex_);
  while (!stopSignal_.wait_for(lock, sessionCheck_, [&] { return stopping_; })) {
    std::vector<std::uint64_t> ids;
    std::vector<std::string> tokens;
    for (auto& [id, sub] : subscribers_) {
      ids.push_back(id);
      tokens.push_back(sub->token);
    }
    if (ids.empty()) continue;
    // The store is asked without mutex_, so a slow query does not hold up Join or SetFilter. ids
    // and tokens were filled in step: valid[i] speaks for ids[i].
    lock.unlock();
    std::vector<bool> valid;
    try {
      valid = service_.SessionsValid(tokens);
    } catch (const std::exception&) {
      // The store is away: nobody is cut off for that; look again on the next tick.
    }
    // Held until the callbacks ran, so a Leave returns only after its subscriber's callback.
    std::lock_guard ending(endMutex_);
    std::vector<std::unique_ptr<Subscriber>> ended;
    lock.lock();
    // With ids 4, 7, 9 and answers true, false, true, only 7 is removed. After a failed query
    // valid is empty and the loop does nothing. Ids only count up, so a stale one cannot hit a
    // newer subscriber.
    for (std::size_t i = 0; i < valid.size(); ++i) {
      if (valid[i]) continue;
      auto it = subscribers_.find(ids[i]);
      if (it == subscribers_.end()) continue;  // left meanwhile
      ended.push_back(std::move(it->second));
      subscribers_.erase(it);
    }
    if (ended.empty()) continue;
    // mutex_ is free during the callbacks but endMutex_ is still held, so an ended callback must
    // not call Leave itself.
    lock.unlock();
    for (auto& sub : ended) {
      sub->subscription.Reset();
      if (sub->ended) sub->ended("session ended");
    }
    ended.clear();
    lock.lock();
  }
}

ChatSource::Joined ServiceChatSource::Join(const ApiRequest& join, Deliver deliver, Ended ended) {
  ApiRequest req = requests::ChatJoin();
  req.bearerToken = join.bearerToken;
  req.remoteAddress = join.remoteAddress;
  Joined joined;
  joined.response = service_.Handle(req);
  if (joined.response.status < 200 || joined.response.status >= 300) return joined;
  auto account = service_.AccountForToken(join.bearerToken);
  if (!account) {
    joined.response = {401, R"({"errorCode":"InvalidToken","message":"invalid token"})", {}};
    return joined;
  }
  auto sub = std::make_unique<Subscriber>();
  sub->token = join.bearerToken;
  sub->ended = std::move(ended);
  sub->filter->store(service_.ChatFilterEnabled(*account));
  // Captures shared pointers and not this, so a line being delivered needs neither mutex_ nor the
  // Subscriber. Lines may arrive before Join has returned the id.
  sub->subscription = service_.Chat().Subscribe([lines = lines_, filter = sub->filter, deliver = std::move(deliver)](
                                                    const ChatMessage& m) { deliver(lines->For(m, filter->load())); });
  std::lock_guard lock(mutex_);
  joined.id = nextId_++;
  subscribers_.emplace(joined.id, std::move(sub));
  return joined;
}

void ServiceChatSource::SetFilter(std::uint64_t id, bool enabled) {
  std::lock_guard lock(mutex_);
  auto it = subscribers_.find(id);
  if (it != subscribers_.end()) it->second->filter->store(enabled);
}

void ServiceChatSource::Leave(std::uint64_t id) {
  std::unique_ptr<Subscriber> gone;
  {
    std::lock_guard ending(endMutex_);
    std::lock_guard lock(mutex_);
    auto it = subscribers_.find(id);
    if (it == subscribers_.end()) return;
    gone = std::move(it->second);
    subscribers_.erase(it);
  }
  // Destroyed outside the lock: it waits for a callback that may be running.
}

}  // namespace mageborn::backend
