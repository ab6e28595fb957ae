/*
 * Runs a chat subscription through ChatSource and posts lines through ApiHandler, reporting
 * outcomes to the sink given to Open. Open keeps the token, sink and subscription id for the later
 * calls, and a non-zero id_ means the subscription is open. The mutex guards these three and is
 * released before calling the source, the handler or the sink.
 */
#include "backend/client/InProcessChatConnection.h"

#include "backend/client/BackendRequests.h"
#include "backend/client/Transport.h"

namespace mageborn::backend {

InProcessChatConnection::~InProcessChatConnection() { Close(); }

void InProcessChatConnection::Open(const std::string& token, Sink sink) {
  Close();
  ApiRequest join = requests::ChatJoin();
  join.bearerToken = token;
  join.remoteAddress = "local";
  auto joined = source_.Join(
      join,
      [sink](const std::shared_ptr<const std::string>& msg) {
        sink(ChatEvent{ChatEvent::Kind::Message, {}, *msg, {}});
      },
      [this, sink](const std::string& reason) {
        {
          std::lock_guard lock(mutex_);
          // Cleared before Closed is raised, so IsOpen is already false for the receiver and Close
          // will not leave a subscription that has ended.
          id_ = 0;
        }
        sink(ChatEvent{ChatEvent::Kind::Closed, {}, {}, reason});
      });
  BackendResult result = BackendResult::FromResponse(joined.response);
  {
    std::lock_guard lock(mutex_);
    token_ = token;
    sink_ = sink;
    id_ = joined.id;
  }
  sink(ChatEvent{joined.id ? ChatEvent::Kind::Joined : ChatEvent::Kind::JoinFailed, result, {}, {}});
}

void InProcessChatConnection::Send(const std::string& text) {
  ApiRequest req = requests::ChatSend(text);
  Sink sink;
  {
    std::lock_guard lock(mutex_);
    req.bearerToken = token_;
    sink = sink_;
  }
  req.remoteAddress = "local";
  ApiResponse res;
  try {
    res = handler_.Handle(req);
  } catch (const std::exception& e) {
    // An exception becomes a status 0 response, so the sink gets a SendResult with "NetworkError".
    res = TransportErrorResponse(e.what());
  }
  if (sink) sink(ChatEvent{ChatEvent::Kind::SendResult, BackendResult::FromResponse(res), {}, {}});
}

void InProcessChatConnection::SetFilter(bool enabled) {
  ApiRequest req = requests::ChatFilter(enabled);
  std::uint64_t id;
  {
    std::lock_guard lock(mutex_);
    req.bearerToken = token_;
    id = id_;
  }
  req.remoteAddress = "local";
  try {
    // The source changes its filter only after the service has answered 200 and while a
    // subscription exists.
    if (handler_.Handle(req).status == 200 && id) source_.SetFilter(id, enabled);
  } catch (...) {}
}

bool InProcessChatConnection::IsOpen() const {
  std::lock_guard lock(mutex_);
  return id_ != 0;
}

void InProcessChatConnection::Close() {
  std::uint64_t id;
  {
    std::lock_guard lock(mutex_);
    id = id_;
    // Zeroed in the same locked step as the read, so two Close calls cannot both leave the same
    // subscription.
    id_ = 0;
  }
  if (id) source_.Leave(id);
}

}  // namespace mageborn::backend
