#pragma once

#include <functional>
#include <memory>
#include <string>

#include "backend/client/BackendResult.h"

namespace mageborn::backend {

struct ChatEvent {
  enum class Kind { Joined, JoinFailed, Message, SendResult, Closed };
  Kind kind = Kind::Closed;
  BackendResult result;     // Joined (with "history"), JoinFailed, SendResult
  std::string messageJson;  // Message: {"id","inDate","nickname","text","time"}
  std::string reason;       // Closed
};

// A live subscription to the public channel. Events may be raised on any thread; ChatChannel
// hands them to the main thread.
class ChatConnection {
 public:
  using Sink = std::function<void(ChatEvent)>;
  virtual ~ChatConnection() = default;
  virtual void Open(const std::string& token, Sink sink) = 0;  // raises Joined or JoinFailed
  virtual void Send(const std::string& text) = 0;              // raises SendResult
  virtual void SetFilter(bool enabled) = 0;
  virtual bool IsOpen() const = 0;
  virtual void Close() = 0;
};

using ChatConnectionFactory = std::function<std::unique_ptr<ChatConnection>()>;

}  // namespace mageborn::backend
