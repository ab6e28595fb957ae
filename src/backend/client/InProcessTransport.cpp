/*
 * Answers requests by calling the handler on the caller's thread, turning exceptions into the
 * status 0 responses that BackendResult reads as network failures.
 */
#include "backend/client/InProcessTransport.h"

#include <exception>

namespace mageborn::backend {

ApiResponse TransportErrorResponse(const std::string& reason) {
  ApiResponse r;
  r.status = 0;
  r.body = reason;
  return r;
}

ApiResponse InProcessTransport::Send(const ApiRequest& request) {
  ApiRequest local = request;
  if (local.remoteAddress.empty()) local.remoteAddress = "local";
  try {
    return handler_.Handle(local);
  } catch (const std::exception& e) {
    return TransportErrorResponse(std::string("service failed: ") + e.what());
  } catch (...) {
    return TransportErrorResponse("service failed");
  }
}

std::vector<ApiResponse> InProcessTransport::SendBatch(const std::vector<ApiRequest>& requests) {
  std::vector<ApiResponse> out;
  out.reserve(requests.size());
  // Send returns a response even on failure, so response i belongs to request i, the pairing
  // SendQueue relies on.
  for (const auto& r : requests) out.push_back(Send(r));
  return out;
}

}  // namespace mageborn::backend
