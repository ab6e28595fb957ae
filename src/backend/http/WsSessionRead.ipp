// Members of WsSession compiled together; see WsSession.h.
#pragma once

#include "backend/http/WsSession.h"

namespace mageborn::backend {

template <class Stream>
void WsSession<Stream>::Read() {
  auto self = this->shared_from_this();
  ws_.async_read(in_, [self](beast::error_code ec, std::size_t) {
    if (ec) return self->Close();
    std::string text = beast::buffers_to_string(self->in_.data());
    self->in_.consume(self->in_.size());
    self->Forward(std::move(text));
  });
}

template <class Stream>
void WsSession<Stream>::Forward(std::string text) {
  auto frame = nlohmann::json::parse(text, nullptr, false);
  std::string op = frame.is_object() ? frame.value("op", "") : "";
  ApiRequest req;
  req.method = "POST";
  req.bearerToken = token_;
  req.remoteAddress = remote_;
  if (op == "send" && frame.contains("text")) {
    req.path = server_->options.chatSendPath;
    req.body = nlohmann::json{{"text", frame["text"]}}.dump();
  } else if (op == "filter" && frame.contains("enabled")) {
    req.path = "/v1/chat/filter";
    req.body = nlohmann::json{{"enabled", frame["enabled"]}}.dump();
  } else {
    nlohmann::json answer{{"type", "result"},
                          {"op", op},
                          {"status", 400},
                          {"body", {{"errorCode", "BadRequest"}, {"message", "unknown chat frame"}}}};
    if (frame.is_object() && frame.contains("id")) answer["id"] = frame["id"];
    Queue(answer.dump());
    return Read();
  }
  auto self = this->shared_from_this();
  asio::post(server_->workers, [self, req = std::move(req), op, frame]() mutable {
    ApiResponse res;
    try {
      res = self->server_->handler.Handle(req);
    } catch (const std::exception& e) {
      spdlog::error("event=chat_frame_failed error=\"{}\"", e.what());
      res.status = 500;
      res.body = wire::ErrorBody("InternalError", "internal error");
    }
    if (op == "filter" && res.status == 200) {
      self->server_->chat->SetFilter(self->subscription_,
                                     frame["enabled"].is_boolean() && frame["enabled"].get<bool>());
    }
    nlohmann::json answer{{"type", "result"}, {"op", op}, {"status", res.status}};
    if (frame.contains("id")) answer["id"] = frame["id"];  // the client's own tag for this frame
    answer["body"] = nlohmann::json::parse(res.body, nullptr, false);
    if (answer["body"].is_discarded()) answer["body"] = res.body;
    asio::post(self->ws_.get_executor(), [self, text = answer.dump()] {
      self->Queue(text);
      self->Read();
    });
  });
}

}  // namespace mageborn::backend
