/*
 * Declares a chat connection that calls the service directly and guards its sink, token and
 * subscription id with one mutex.
 */
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "backend/client/ChatConnection.h"
#include "backend/client/ChatSource.h"

namespace mageborn::backend {

// The embedded game's chat: the service in this process, no socket.
class InProcessChatConnection : public ChatConnection {
 public:
  InProcessChatConnection(ApiHandler& handler, ChatSource& source) : handler_(handler), source_(source) {}
  ~InProcessChatConnection() override;
  void Open(const std::string& token, Sink sink) override;
  void Send(const std::string& text) override;
  void SetFilter(bool enabled) override;
  bool IsOpen() const override;
  void Close() override;

 private:
  // Both references must outlive this object, because the destructor calls Close, which may still
  // call the source.
  ApiHandler& handler_;
  ChatSource& source_;
  mutable std::mutex mutex_;
  Sink sink_;
  std::string token_;
  // Zero means no open subscription.
  std::uint64_t id_ = 0;
};

}  // namespace mageborn::backend
