// Members of WsSession compiled together; see WsSession.h.
#pragma once

#include "backend/http/WsSession.h"

namespace mageborn::backend {

template <class Stream>
void WsSession<Stream>::Run(HttpRequest req, std::string remote) {
  token_ = wire::BearerFrom(AuthorizationOf(req));
  std::string_view target(req.target().data(), req.target().size());
  auto q = target.find('?');
  if (token_.empty() && q != std::string_view::npos) token_ = wire::QueryParam(target.substr(q + 1), "token");
  remote_ = std::move(remote);

  ApiRequest join;
  join.method = "GET";
  join.path = server_->options.chatPath;
  join.bearerToken = token_;
  join.remoteAddress = remote_;
  std::weak_ptr<WsSession> weak = this->shared_from_this();
  auto loop = ws_.get_executor();
  std::weak_ptr<ChatSink> sink = this->shared_from_this();
  ChatOutlet* outlet = &server_->OutletOf(loop);
  ChatSource::Joined joined = server_->chat->Join(
      join, [outlet, sink, loop](const std::shared_ptr<const std::string>& msg) { outlet->Deliver(loop, sink, msg); },
      [weak, loop](const std::string& reason) {
        asio::post(loop, [weak, reason] {
          if (auto self = weak.lock()) self->End(reason);
        });
      });
  if (joined.id == 0) {
    Refuse(std::move(joined.response), req.version());
    return;
  }
  subscription_ = joined.id;
  joinBody_ = joined.response.body;
  ++server_->metrics.chatConnections;
  closer_ = server_->Register([weak, loop] {
    asio::post(loop, [weak] {
      if (auto self = weak.lock()) self->GoAway();
    });
  });
  registered_ = true;
  beast::get_lowest_layer(ws_).expires_never();
  ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
  ws_.read_message_max(server_->options.maxBodyBytes);
  auto self = this->shared_from_this();
  ws_.async_accept(req, [self](beast::error_code ec) {
    if (ec || self->ended_) return self->Close();
    // Lines that arrived during the handshake wait behind the join answer.
    self->accepted_ = true;
    self->outbox_.push_front(std::make_shared<const std::string>(
        "{\"type\":\"joined\",\"result\":" + (self->joinBody_.empty() ? std::string("{}") : self->joinBody_) + "}"));
    self->Write();
    self->Read();
  });
}

template <class Stream>
WsSession<Stream>::~WsSession() {
  if (subscription_) {
    server_->chat->Leave(subscription_);
    --server_->metrics.chatConnections;
  }
  if (registered_) server_->Unregister(closer_);
}

}  // namespace mageborn::backend
