#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "backend/api/ApiTypes.h"

namespace mageborn::backend {

// Live chat lines of the public channel for one subscriber. The server's WebSocket endpoint and
// the embedded client both sit on this, so they deliver the same messages.
class ChatSource {
 public:
  virtual ~ChatSource() = default;
  // Called from any thread with one message as JSON text, the same text object for every
  // subscriber of that line.
  using Deliver = std::function<void(const std::shared_ptr<const std::string>& messageJson)>;
  struct Joined {
    ApiResponse response;  // the join's answer; status other than 2xx means refused
    std::uint64_t id = 0;  // subscription to pass to Leave; 0 when refused
  };
  // Called at most once, from any thread, when the subscription ends because its session did
  // (logout, renewal, expiry, ban); the subscription is gone by then.
  using Ended = std::function<void(const std::string& reason)>;
  // `join` carries the subscriber's bearer token and address, as any API request does.
  virtual Joined Join(const ApiRequest& join, Deliver deliver, Ended ended) = 0;
  // Whether this subscriber reads lines with filtered words masked.
  virtual void SetFilter(std::uint64_t id, bool enabled) = 0;
  virtual void Leave(std::uint64_t id) = 0;
};

}  // namespace mageborn::backend
