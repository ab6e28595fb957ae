/*
 * Carries chat events from the thread that raises them to the thread that calls Poll. Join gets a
 * connection from the factory and gives it a sink that posts to inbox_; Poll drains the inbox and
 * Deliver picks the handler. The mutex guards connection_ only, so the handlers should be set on
 * the polling thread.
 */
#include "backend/client/ChatChannel.h"

namespace mageborn::backend {

ChatChannel::ChatChannel(ChatConnectionFactory factory) : factory_(std::move(factory)) {}

ChatChannel::~ChatChannel() { Leave(); }

ChatLine ChatChannel::ParseMessage(const JsonValue& json) {
  ChatLine m;
  m.id = json["id"].AsInt();
  m.senderInDate = json["inDate"].AsString();
  m.nickname = json["nickname"].AsString();
  m.text = json["text"].AsString();
  m.time = json["time"].AsString();
  return m;
}

void ChatChannel::Join(const std::string& token) {
  Leave();
  std::unique_ptr<ChatConnection> conn = factory_ ? factory_() : nullptr;
  if (!conn) {
    // Posted and not called directly, so onJoin runs inside Poll on this path too.
    inbox_->Post([this] {
      if (onJoin) onJoin(BackendResult::TransportFailure("chat is not available"));
    });
    return;
  }
  ChatConnection* raw = conn.get();
  {
    std::lock_guard lock(mutex_);
    connection_ = std::move(conn);
  }
  // The inbox outlives a connection that is torn down while its thread still raises events.
  std::weak_ptr<CompletionInbox> weak = inbox_;
  raw->Open(token, [this, weak](ChatEvent e) {
    // Once the channel and its inbox are gone, lock() returns null and the event is dropped.
    // Posted items use this, but only Poll runs them.
    if (auto inbox = weak.lock()) inbox->Post([this, e = std::move(e)] { Deliver(e); });
  });
}

void ChatChannel::Deliver(ChatEvent e) {
  switch (e.kind) {
    case ChatEvent::Kind::Joined:
    case ChatEvent::Kind::JoinFailed:
      if (onJoin) onJoin(e.result);
      break;
    case ChatEvent::Kind::Message:
      // Text that does not parse still reaches the handler, as a line with id 0 and empty strings.
      if (onMessage) onMessage(ParseMessage(JsonValue::Parse(e.messageJson)));
      break;
    case ChatEvent::Kind::SendResult:
      if (!e.result.IsSuccess() && onSendFailed) onSendFailed(e.result);
      break;
    case ChatEvent::Kind::Closed:
      if (onDisconnected) onDisconnected(e.reason);
      break;
  }
}

void ChatChannel::Send(const std::string& text) {
  std::lock_guard lock(mutex_);
  if (connection_) connection_->Send(text);
}

void ChatChannel::SetFilter(bool enabled) {
  std::lock_guard lock(mutex_);
  if (connection_) connection_->SetFilter(enabled);
}

bool ChatChannel::IsConnected() const {
  std::lock_guard lock(mutex_);
  return connection_ && connection_->IsOpen();
}

void ChatChannel::Leave() {
  std::unique_ptr<ChatConnection> conn;
  {
    std::lock_guard lock(mutex_);
    // Taking the pointer out under the lock lets Close run without it, and makes a second Leave do
    // nothing.
    conn = std::move(connection_);
  }
  if (conn) conn->Close();
}

std::size_t ChatChannel::Poll() { return inbox_->Drain(onException); }

}  // namespace mageborn::backend
