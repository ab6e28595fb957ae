#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "backend/client/ChatSource.h"

namespace mageborn::backend {

class GameService;

// The service's chat hub as a ChatSource: a join goes through the service's join route (token,
// bans), then the subscriber gets every line, masked when its filter is on.
class ServiceChatSource : public ChatSource {
 public:
  explicit ServiceChatSource(GameService& service);
  ~ServiceChatSource() override;
  Joined Join(const ApiRequest& join, Deliver deliver) override;
  void SetFilter(std::uint64_t id, bool enabled) override;
  void Leave(std::uint64_t id) override;

 private:
  struct Subscriber;
  GameService& service_;
  std::mutex mutex_;
  std::uint64_t nextId_ = 1;
  std::map<std::uint64_t, std::unique_ptr<Subscriber>> subscribers_;
};

}  // namespace mageborn::backend
