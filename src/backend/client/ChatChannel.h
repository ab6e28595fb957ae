#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "backend/client/ChatConnection.h"
#include "backend/client/CompletionInbox.h"

namespace mageborn::backend {

struct ChatLine {
  std::int64_t id = 0;
  std::string senderInDate;  // the sender's account id
  std::string nickname;
  std::string text;
  std::string time;
};

// The game's side of the public channel. Every handler runs inside Poll() on the main thread.
class ChatChannel {
 public:
  explicit ChatChannel(ChatConnectionFactory factory);
  ~ChatChannel();

  void Join(const std::string& token);  // handlers report the outcome
  void Send(const std::string& text);
  void SetFilter(bool enabled);
  bool IsConnected() const;
  void Leave();
  std::size_t Poll();

  std::function<void(const BackendResult&)> onJoin;  // success carries the history
  std::function<void(const ChatLine&)> onMessage;
  std::function<void(const BackendResult&)> onSendFailed;  // e.g. 429 with error code "12"
  std::function<void(const std::string&)> onDisconnected;
  CompletionInbox::ExceptionHandler onException;

  static ChatLine ParseMessage(const JsonValue& json);

 private:
  void Deliver(ChatEvent event);
  ChatConnectionFactory factory_;
  mutable std::mutex mutex_;
  std::unique_ptr<ChatConnection> connection_;
  std::shared_ptr<CompletionInbox> inbox_ = std::make_shared<CompletionInbox>();
};

}  // namespace mageborn::backend
