// Members of WsSession compiled together; see WsSession.h.
#pragma once

#include "backend/http/WsSession.h"

namespace mageborn::backend {

template <class Stream>
void WsSession<Stream>::End(const std::string& reason) {
  if (ended_) return;
  ended_ = true;
  outbox_.clear();
  if (!accepted_) return;  // the handshake's completion closes it
  spdlog::debug("event=chat_session_ended peer={} reason=\"{}\"", remote_, reason);
  auto self = this->shared_from_this();
  ws_.async_close(websocket::close_reason(websocket::close_code::policy_error, reason),
                  [self](beast::error_code) { self->Close(); });
}

template <class Stream>
void WsSession<Stream>::Close() {
  beast::error_code ignored;
  beast::get_lowest_layer(ws_).socket().close(ignored);
}

template <class Stream>
void WsSession<Stream>::GoAway() {
  auto self = this->shared_from_this();
  ws_.async_close(websocket::close_code::going_away, [self](beast::error_code) {});
}

template <class Stream>
void WsSession<Stream>::Refuse(ApiResponse response, unsigned version) {
  auto res = std::make_shared<http::response<http::string_body>>(
      static_cast<http::status>(response.status ? response.status : 403), version);
  res->set(http::field::content_type, "application/json");
  res->body() = std::move(response.body);
  res->keep_alive(false);
  res->prepare_payload();
  auto self = this->shared_from_this();
  http::async_write(ws_.next_layer(), *res, [self, res](beast::error_code, std::size_t) {
    beast::error_code ignored;
    beast::get_lowest_layer(self->ws_).socket().shutdown(tcp::socket::shutdown_send, ignored);
  });
}

}  // namespace mageborn::backend
