#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/api/ApiTypes.h"

namespace mageborn::backend {

// How a request reaches the service. A failure to reach it is reported as status 0 with the
// reason in the body; implementations never throw.
class Transport {
 public:
  virtual ~Transport() = default;
  virtual ApiResponse Send(const ApiRequest& request) = 0;
  // Runs the requests in order and answers them in order. Over HTTP they are pipelined on one
  // connection, so a batch costs about one round trip instead of one per request.
  virtual std::vector<ApiResponse> SendBatch(const std::vector<ApiRequest>& requests) = 0;
};

// The client opens more than one connection (the send queue has its own); a factory makes them.
using TransportFactory = std::function<std::unique_ptr<Transport>()>;

ApiResponse TransportErrorResponse(const std::string& reason);

}  // namespace mageborn::backend
