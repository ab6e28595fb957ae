#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "backend/client/Transport.h"

namespace mageborn::backend {

// One keep-alive HTTP/1.1 connection to mageborn-server with TCP_NODELAY. A batch is written
// back to back (pipelined) and its answers read in order, so it costs about one round trip.
// Thread-safe: callers take turns on the one connection.
class HttpTransport : public Transport {
 public:
  struct Options {
    std::string host;
    std::uint16_t port = 80;
    std::string basePath;  // prefix before every request path, usually empty
    std::chrono::milliseconds timeout{15'000};
    // A batch larger than this goes out in several pipelined rounds, so neither side can stall
    // with both socket buffers full.
    std::size_t maxPipelineBytes = 256 << 10;
    // HTTPS: the server's certificate must chain to caFile (PEM), or to the system's
    // authorities when caFile is empty, and name `host`.
    bool tls = false;
    std::string caFile;
  };
  // "http://host:port[/base]" or "https://..."; nullopt for anything else.
  static std::optional<Options> ParseUrl(const std::string& url);

  explicit HttpTransport(Options options);
  ~HttpTransport() override;

  ApiResponse Send(const ApiRequest& request) override;
  std::vector<ApiResponse> SendBatch(const std::vector<ApiRequest>& requests) override;

 private:
  struct Connection;
  Options options_;
  std::mutex mutex_;
  std::unique_ptr<Connection> conn_;
};

}  // namespace mageborn::backend
