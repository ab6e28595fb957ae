#pragma once

#include "backend/client/Transport.h"

namespace mageborn::backend {

// Calls the service directly in this process (the game's embedded default).
class InProcessTransport : public Transport {
 public:
  explicit InProcessTransport(ApiHandler& handler) : handler_(handler) {}
  ApiResponse Send(const ApiRequest& request) override;
  std::vector<ApiResponse> SendBatch(const std::vector<ApiRequest>& requests) override;

 private:
  ApiHandler& handler_;
};

}  // namespace mageborn::backend
