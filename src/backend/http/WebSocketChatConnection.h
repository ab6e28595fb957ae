/*
 * Declares a chat connection whose callers only queue work, while a background thread owns the
 * socket and calls the sink.
 */
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "backend/client/ChatConnection.h"

namespace mageborn::backend {

// The chat channel of mageborn-server over one WebSocket (TCP_NODELAY), with its own thread.
class WebSocketChatConnection : public ChatConnection {
 public:
  WebSocketChatConnection(std::string host, std::uint16_t port, std::string path = "/v1/chat/ws",
                          std::chrono::milliseconds timeout = std::chrono::milliseconds(10'000));
  // Waits for the chat thread, so it must not run on that thread.
  ~WebSocketChatConnection() override;
  void Open(const std::string& token, Sink sink) override;
  void Send(const std::string& text) override;
  void SetFilter(bool enabled) override;
  bool IsOpen() const override { return open_; }
  void Close() override;

  // Public so that a free function in the source file can name it.
  struct Impl;

 private:
  void Post(std::string frame);
  std::string host_;
  std::uint16_t port_;
  std::string path_;
  std::chrono::milliseconds timeout_;
  std::shared_ptr<Impl> impl_;
  std::thread thread_;
  // Atomic because the chat thread writes it while callers read it.
  std::atomic<bool> open_{false};
};

}  // namespace mageborn::backend
