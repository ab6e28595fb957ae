// Members of HttpSession compiled together; see HttpSession.h.
#pragma once

#include "backend/http/HttpSession.h"

namespace mageborn::backend {

template <class Stream>
void HttpSession<Stream>::Finish(ApiResponse res, const std::string& route, Clock::time_point started, bool keepAlive,
                                 const char* contentType) {
  const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  server_->metrics.Record(route, res.status, seconds);
  if (res.status >= 500) {
    if (auto skipped = server_->MayLog()) {
      spdlog::warn("event=request route=\"{}\" status={} ms={:.2f} peer={} skipped_lines={}", route, res.status,
                   seconds * 1e3, remote_, *skipped);
    }
  } else {
    spdlog::debug("event=request route=\"{}\" status={} ms={:.2f} peer={}", route, res.status, seconds * 1e3, remote_);
  }
  const bool keep = keepAlive && !server_->stopping;
  if (!keep) readStopped_ = true;
  Queue(std::move(res), keep, contentType, started + server_->options.delay);
  Read();
}

template <class Stream>
void HttpSession<Stream>::Queue(ApiResponse res, bool keep, const char* contentType, Clock::time_point notBefore) {
  auto out = std::make_shared<http::response<http::string_body>>(static_cast<http::status>(res.status), version_);
  out->set(http::field::content_type, contentType);
  for (const auto& [name, value] : res.headers) out->set(name, value);
  out->body() = std::move(res.body);
  out->keep_alive(keep);
  out->prepare_payload();
  outbox_.push_back({std::move(out), notBefore, keep});
  if (!writing_) WriteNext();
}

template <class Stream>
void HttpSession<Stream>::WriteNext() {
  if (outbox_.empty() || closed_) {
    writing_ = false;
    return MaybeClose();
  }
  writing_ = true;
  auto self = this->shared_from_this();
  if (outbox_.front().notBefore > Clock::now()) {
    timer_.expires_at(outbox_.front().notBefore);
    timer_.async_wait([self](beast::error_code) { self->WriteFront(); });
    return;
  }
  WriteFront();
}

template <class Stream>
void HttpSession<Stream>::WriteFront() {
  if (closed_) return;
  Tcp().expires_after(server_->options.requestTimeout);
  auto self = this->shared_from_this();
  auto res = outbox_.front().response;
  http::async_write(stream_, *res, [self, res](beast::error_code ec, std::size_t) {
    const bool keep = self->outbox_.front().keepAlive;
    self->outbox_.pop_front();
    if (ec || !keep) {
      self->outbox_.clear();
      self->writing_ = false;
      return self->Close();
    }
    self->WriteNext();
    if (self->outbox_.size() < kMaxQueuedAnswers) self->Read();
  });
}

template <class Stream>
void HttpSession<Stream>::MaybeClose() {
  if (readStopped_ && !reading_ && !handling_ && !writing_ && outbox_.empty()) Close();
}

template <class Stream>
void HttpSession<Stream>::CloseIfIdle() {
  if (reading_ && !handling_ && !writing_ && outbox_.empty() && buffer_.size() == 0) Close();
}

template <class Stream>
void HttpSession<Stream>::Close() {
  if (closed_) return;
  closed_ = true;
  beast::error_code ignored;
  timer_.cancel();
  Tcp().socket().shutdown(tcp::socket::shutdown_send, ignored);
  Tcp().socket().close(ignored);
}

template <class Stream>
HttpSession<Stream>::~HttpSession() {
  --server_->metrics.openConnections;
  if (registered_) server_->Unregister(closer_);
}

}  // namespace mageborn::backend
