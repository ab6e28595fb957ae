#pragma once

#include <string>
#include <utility>
#include <vector>

// The one request/response shape every face of the back-end speaks: the in-process transport
// hands these to the service directly, the HTTP server builds them from the wire. Bodies are JSON
// text so this header stays free of any JSON library.
namespace mageborn::backend {

struct ApiRequest {
  std::string method;         // "GET", "POST", "PUT", "DELETE"
  std::string path;           // "/v1/..." without the query
  std::string query;          // raw query string without '?', may be empty
  std::string body;           // JSON text, may be empty
  std::string bearerToken;    // session or admin token ("Authorization: Bearer ...")
  std::string remoteAddress;  // peer address for throttling; "local" in-process
};

struct ApiResponse {
  int status = 200;
  std::string body;                                          // JSON text
  std::vector<std::pair<std::string, std::string>> headers;  // e.g. {"Retry-After", "3"}
};

class ApiHandler {
 public:
  virtual ~ApiHandler() = default;
  // Thread-safe: transports call it from several threads at once.
  virtual ApiResponse Handle(const ApiRequest& request) = 0;
};

}  // namespace mageborn::backend
