#include "backend/client/ServiceChatSource.h"

#include <atomic>

#include <nlohmann/json.hpp>

#include "backend/client/BackendRequests.h"
#include "backend/service/GameService.h"

namespace mageborn::backend {

struct ServiceChatSource::Subscriber {
  std::shared_ptr<std::atomic<bool>> filter = std::make_shared<std::atomic<bool>>(false);
  ChatSubscription subscription;
};

ServiceChatSource::ServiceChatSource(GameService& service) : service_(service) {}

ServiceChatSource::~ServiceChatSource() {
  std::map<std::uint64_t, std::unique_ptr<Subscriber>> all;
  {
    std::lock_guard lock(mutex_);
    all.swap(subscribers_);
  }
}

ChatSource::Joined ServiceChatSource::Join(const ApiRequest& join, Deliver deliver) {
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
  sub->filter->store(service_.ChatFilterEnabled(*account));
  sub->subscription = service_.Chat().Subscribe([filter = sub->filter, deliver = std::move(deliver)](const ChatMessage& m) {
    nlohmann::json line{{"id", m.id}, {"inDate", m.senderInDate}, {"nickname", m.nickname},
                        {"text", filter->load() ? m.filteredText : m.text}, {"time", m.utcTime}};
    deliver(line.dump());
  });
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
    std::lock_guard lock(mutex_);
    auto it = subscribers_.find(id);
    if (it == subscribers_.end()) return;
    gone = std::move(it->second);
    subscribers_.erase(it);
  }
  // Destroyed outside the lock: it waits for a callback that may be running.
}

}  // namespace mageborn::backend
