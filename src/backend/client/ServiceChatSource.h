#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "backend/client/ChatSource.h"

namespace mageborn::backend {

class GameService;

// The service's chat hub as a ChatSource: a join goes through the service's join route (token,
// bans), then the subscriber gets every line, masked when its filter is on. Every
// `sessionCheck` the subscribers' tokens are checked in one query against the store, so a
// session ended anywhere (another server on the same database included) ends its subscription.
class ServiceChatSource : public ChatSource {
 public:
  explicit ServiceChatSource(GameService& service, std::chrono::milliseconds sessionCheck = std::chrono::seconds(1));
  ~ServiceChatSource() override;
  Joined Join(const ApiRequest& join, Deliver deliver, Ended ended) override;
  void SetFilter(std::uint64_t id, bool enabled) override;
  void Leave(std::uint64_t id) override;

 private:
  struct Subscriber;
  struct LineCache;
  void CheckSessions();

  GameService& service_;
  std::shared_ptr<LineCache> lines_;
  std::mutex mutex_;
  std::mutex endMutex_;  // taken before mutex_
  std::uint64_t nextId_ = 1;
  std::map<std::uint64_t, std::unique_ptr<Subscriber>> subscribers_;
  std::chrono::milliseconds sessionCheck_;
  std::condition_variable stopSignal_;
  bool stopping_ = false;
  std::thread checker_;
};

}  // namespace mageborn::backend
