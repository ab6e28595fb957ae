#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "backend/api/ApiTypes.h"
#include "backend/http/HttpServerOptions.h"

namespace mageborn::backend {

class ChatSource;
class HttpMetrics;

// HTTP/1.1 face of the service: keep-alive, pipelined requests answered strictly in order per
// connection, GET /health, GET /metrics, and the chat channel over WebSocket.
class HttpServer {
 public:
  HttpServer(ApiHandler& handler, HttpServerOptions options, ChatSource* chat = nullptr);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds and starts serving; returns the bound port. Throws when it cannot bind.
  std::uint16_t Start();
  // Stops accepting, lets requests in flight finish and answer (with "Connection: close"), then
  // closes everything. Connections still busy after `grace` are cut.
  void Shutdown(std::chrono::milliseconds grace = std::chrono::milliseconds(10'000));
  std::uint16_t Port() const;
  HttpMetrics& Metrics();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace mageborn::backend
