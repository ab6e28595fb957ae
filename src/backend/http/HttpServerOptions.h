#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace mageborn::backend {

struct HttpServerOptions {
  std::string address = "127.0.0.1";
  std::uint16_t port = 0;  // 0 picks a free port
  int ioThreads = 2;
  // Handler calls block on the store; enough of them must run at once for the store to batch
  // concurrent commits.
  int workerThreads = 64;
  std::size_t maxBodyBytes = 1 << 20;
  std::size_t maxHeaderBytes = 16 << 10;
  std::chrono::milliseconds idleTimeout{60'000};     // keep-alive connection with nothing to read
  std::chrono::milliseconds requestTimeout{15'000};  // to read the rest of a started request, or to write
  std::chrono::milliseconds delay{0};                // added to every answer, for benchmarks
  std::size_t maxConnections = 20'000;
  std::size_t chatOutboxLimit = 1'000;  // a reader this far behind is dropped
  std::string chatPath = "/v1/chat/ws";
  std::string chatSendPath = "/v1/chat/messages";
  // Set: GET /metrics answers only "Authorization: Bearer <metricsToken>" (401 otherwise).
  std::string metricsToken;
  // PEM files; with both set the server speaks only HTTPS and WSS.
  std::string tlsCert;
  std::string tlsKey;
};

}  // namespace mageborn::backend
