/*
 * Turns a raw response into the fields game code reads. Status 0 marks a request that got no
 * answer, so its body is taken as the failure reason and not parsed.
 */
#include "backend/client/BackendResult.h"

#include <charconv>

namespace mageborn::backend {

BackendResult BackendResult::FromResponse(const ApiResponse& response) {
  if (response.status == 0) return TransportFailure(response.body);
  BackendResult r;
  r.status_ = response.status;
  r.statusCode_ = std::to_string(response.status);
  r.success_ = response.status >= 200 && response.status < 300;
  r.body_ = response.body;
  r.json_ = JsonValue::Parse(response.body);
  r.errorCode_ = r.json_["errorCode"].AsString();
  r.message_ = r.json_["message"].AsString();
  // A failure whose body is not a JSON object, such as plain text, still gets a readable message.
  if (!r.success_ && r.message_.empty() && !r.json_.IsObject()) r.message_ = response.body;
  for (const auto& [name, value] : response.headers) {
    if (name.size() == 11 && (name == "Retry-After" || name == "retry-after")) {
      // A value that does not start with a number leaves the default 0 in place; "30" gives 30.
      std::from_chars(value.data(), value.data() + value.size(), r.retryAfter_);
    }
  }
  return r;
}

BackendResult BackendResult::TransportFailure(const std::string& message) {
  BackendResult r;
  r.errorCode_ = "NetworkError";
  r.message_ = message;
  return r;
}

}  // namespace mageborn::backend
