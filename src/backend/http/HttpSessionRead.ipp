// Members of HttpSession compiled together; see HttpSession.h.
#pragma once

#include "backend/http/HttpSession.h"

namespace mageborn::backend {

template <class Stream>
void HttpSession<Stream>::Run() {
  std::weak_ptr<HttpSession> weak = this->shared_from_this();
  auto strand = stream_.get_executor();
  closer_ = server_->Register([weak, strand] {
    asio::post(strand, [weak] {
      if (auto self = weak.lock()) self->CloseIfIdle();
    });
  });
  registered_ = true;
  if constexpr (kTls) {
    Tcp().expires_after(server_->options.requestTimeout);
    auto self = this->shared_from_this();
    stream_.async_handshake(asio::ssl::stream_base::server, [self](beast::error_code ec) {
      if (ec) {
        spdlog::debug("event=tls_handshake_failed peer={} error=\"{}\"", self->remote_, ec.message());
        return self->Close();
      }
      self->Read();
    });
  } else {
    Read();
  }
}

template <class Stream>
void HttpSession<Stream>::Read() {
  if (server_->stopping && buffer_.size() == 0) readStopped_ = true;
  if (readStopped_ || reading_ || handling_ || closed_) return MaybeClose();
  reading_ = true;
  parser_.emplace();
  parser_->body_limit(server_->options.maxBodyBytes);
  parser_->header_limit(static_cast<std::uint32_t>(server_->options.maxHeaderBytes));
  // A pipelined request already in the buffer is not an idle wait.
  Tcp().expires_after(buffer_.size() ? server_->options.requestTimeout : server_->options.idleTimeout);
  auto self = this->shared_from_this();
  http::async_read_header(stream_, buffer_, *parser_,
                          [self](beast::error_code ec, std::size_t) { self->OnHeader(ec); });
}

template <class Stream>
void HttpSession<Stream>::OnHeader(beast::error_code ec) {
  if (ec) return OnReadError(ec);
  // The upgrade request has no body worth reading.
  if (websocket::is_upgrade(parser_->get())) return OnRequest();
  Tcp().expires_after(server_->options.requestTimeout);
  auto self = this->shared_from_this();
  http::async_read(stream_, buffer_, *parser_, [self](beast::error_code ec2, std::size_t) {
    if (ec2) return self->OnReadError(ec2);
    self->OnRequest();
  });
}

template <class Stream>
void HttpSession<Stream>::OnReadError(beast::error_code ec) {
  reading_ = false;
  readStopped_ = true;
  if (ec == http::error::end_of_stream || ec == asio::error::operation_aborted || ec == beast::error::timeout ||
      ec == asio::error::connection_reset || ec == asio::error::eof || closed_) {
    return MaybeClose();
  }
  if (ec == http::error::body_limit) {
    return Reject(http::status::payload_too_large, "PayloadTooLarge",
                  "request body larger than " + std::to_string(server_->options.maxBodyBytes) + " bytes");
  }
  if (ec == http::error::header_limit) {
    return Reject(http::status::request_header_fields_too_large, "HeaderTooLarge", "request header too large");
  }
  // Debug only: a flood of broken requests must not fill the disk with log lines.
  spdlog::debug("event=bad_request peer={} error=\"{}\"", remote_, ec.message());
  Reject(http::status::bad_request, "BadRequest", "malformed HTTP request");
}

template <class Stream>
void HttpSession<Stream>::Reject(http::status status, std::string_view code, const std::string& message) {
  readStopped_ = true;
  server_->metrics.Record("invalid", static_cast<int>(status), 0);
  Queue(ApiResponse{static_cast<int>(status), wire::ErrorBody(code, message), {}}, false, "application/json",
        Clock::now());
}

template <class Stream>
void HttpSession<Stream>::OnRequest() {
  reading_ = false;
  auto req = parser_->release();
  version_ = req.version();
  std::string_view target(req.target().data(), req.target().size());
  auto q = target.find('?');
  if (websocket::is_upgrade(req)) {
    std::string_view path = target.substr(0, q);
    if (server_->chat && path == server_->options.chatPath && !server_->stopping && outbox_.empty() && !writing_) {
      Tcp().expires_never();
      closed_ = true;  // the socket now belongs to the WebSocket session
      RunWsSession(server_, std::move(stream_), std::move(req), remote_);
      return;
    }
    return Reject(http::status::not_found, "NotFound", "no WebSocket endpoint here");
  }
  const auto started = Clock::now();
  const bool keepAlive = req.keep_alive();
  ApiRequest api;
  api.method = std::string(req.method_string());
  auto path = wire::DecodePath(target.substr(0, q));
  if (!path) return Reject(http::status::bad_request, "BadRequest", "malformed path");
  api.path = std::move(*path);
  if (q != std::string_view::npos) api.query = std::string(target.substr(q + 1));
  api.body = std::move(req.body());
  api.bearerToken = wire::BearerFrom(AuthorizationOf(req));
  api.remoteAddress = remote_;

  if (api.method == "GET" && api.path == "/health") {
    return Finish(ApiResponse{200, "{\"status\":\"ok\"}", {}}, "GET /health", started, keepAlive, "application/json");
  }
  if (api.method == "GET" && api.path == "/metrics") {
    if (!wire::SameSecret(api.bearerToken, server_->options.metricsToken)) {
      return Finish(ApiResponse{401, wire::ErrorBody("Unauthorized", "metrics need their token"), {}}, "GET /metrics",
                    started, keepAlive, "application/json");
    }
    return Finish(ApiResponse{200, server_->metrics.Render(), {}}, "GET /metrics", started, keepAlive,
                  "text/plain; version=0.0.4");
  }
  std::string route = HttpMetrics::RouteLabel(api.method, api.path);
  ++server_->metrics.inFlight;
  handling_ = true;
  // Nothing more is read from this connection until this request has been handled, which is
  // what keeps pipelined requests executing one at a time and in order.
  auto self = this->shared_from_this();
  asio::post(server_->workers, [self, api = std::move(api), route = std::move(route), started, keepAlive]() mutable {
    ApiResponse res;
    try {
      res = self->server_->handler.Handle(api);
    } catch (const std::exception& e) {
      spdlog::error("event=handler_failed route=\"{}\" error=\"{}\"", route, e.what());
      res = ApiResponse{500, wire::ErrorBody("InternalError", "internal error"), {}};
    }
    asio::post(self->stream_.get_executor(),
               [self, res = std::move(res), route = std::move(route), started, keepAlive]() mutable {
                 --self->server_->metrics.inFlight;
                 self->handling_ = false;
                 self->Finish(std::move(res), route, started, keepAlive, "application/json");
               });
  });
}

}  // namespace mageborn::backend
