#pragma once

#include <string>

#include "backend/api/ApiTypes.h"
#include "backend/client/JsonValue.h"

namespace mageborn::backend {

// What a finished request hands to game code. Network failures are results too (status "0",
// error code "NetworkError"), so nothing ever throws into the game.
class BackendResult {
 public:
  BackendResult() = default;
  static BackendResult FromResponse(const ApiResponse& response);
  static BackendResult TransportFailure(const std::string& message);

  bool IsSuccess() const { return success_; }
  // For a route whose success is one status only (sign-up: 201; its 200 means "already
  // registered").
  void RequireStatus(int status) { success_ = status_ == status; }
  int GetStatus() const { return status_; }
  const std::string& GetStatusCode() const { return statusCode_; }
  const std::string& GetErrorCode() const { return errorCode_; }
  const std::string& GetMessage() const { return message_; }
  const std::string& GetReturnValue() const { return body_; }  // the raw JSON text
  const JsonValue& GetJson() const { return json_; }
  // Seconds the server asked us to wait before retrying (429), 0 when it did not say.
  int GetRetryAfterSeconds() const { return retryAfter_; }

 private:
  int status_ = 0;
  std::string statusCode_ = "0";
  std::string errorCode_;
  std::string message_;
  std::string body_;
  JsonValue json_;
  int retryAfter_ = 0;
  bool success_ = false;
};

}  // namespace mageborn::backend
