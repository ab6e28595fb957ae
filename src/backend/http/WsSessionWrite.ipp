// Members of WsSession compiled together; see WsSession.h.
#pragma once

#include "backend/http/WsSession.h"

namespace mageborn::backend {

template <class Stream>
void WsSession<Stream>::Queue(std::shared_ptr<const std::string> frame) {
  if (ended_) return;
  if (outbox_.size() >= server_->options.chatOutboxLimit) {
    if (auto skipped = server_->MayLog()) {
      spdlog::warn("event=chat_reader_dropped peer={} reason=slow skipped_lines={}", remote_, *skipped);
    }
    beast::get_lowest_layer(ws_).close();
    return;
  }
  outbox_.push_back(std::move(frame));
  if (accepted_ && outbox_.size() == 1) Write();
}

template <class Stream>
void WsSession<Stream>::Write() {
  auto self = this->shared_from_this();
  ws_.text(true);
  ws_.async_write(asio::buffer(*outbox_.front()), [self](beast::error_code ec, std::size_t) {
    if (ec) return self->Close();
    self->outbox_.pop_front();
    if (!self->outbox_.empty()) self->Write();
  });
}

}  // namespace mageborn::backend
