/*
 * Runs a chat WebSocket on a thread of its own and turns the server's JSON frames into events for
 * the sink. Open starts the thread, which connects, upgrades and then stays in the io_context,
 * reading. Send and SetFilter build frames that Post hands to that thread, where WriteNext sends
 * them one at a time. Close posts the shutdown the same way and waits for the thread to end.
 */
#include "backend/http/WebSocketChatConnection.h"

#include <deque>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include "backend/client/Transport.h"

namespace mageborn::backend {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// Shared by the owner, the thread and the posted handlers. Once the thread runs, the stream,
// outbox and flags are touched only there, so they need no lock.
struct WebSocketChatConnection::Impl {
  asio::io_context ioc;
  websocket::stream<beast::tcp_stream> ws{ioc};
  beast::flat_buffer buffer;
  // The front frame is the one being written. Adding to the back of a deque leaves references to
  // it valid, which the pending write relies on.
  std::deque<std::string> outbox;
  Sink sink;
  bool joined = false;
  bool closed = false;
};

WebSocketChatConnection::WebSocketChatConnection(std::string host, std::uint16_t port, std::string path,
                                                 std::chrono::milliseconds timeout)
    : host_(std::move(host)), port_(port), path_(std::move(path)), timeout_(timeout) {}

WebSocketChatConnection::~WebSocketChatConnection() { Close(); }

// Closing first matters because assigning to a std::thread that is still joinable ends the
// program. Don't call this from the sink: it runs on the chat thread, which would then join
// itself.
void WebSocketChatConnection::Open(const std::string& token, Sink sink) {
  Close();
  auto impl = std::make_shared<Impl>();
  impl->sink = std::move(sink);
  impl_ = impl;
  std::atomic<bool>* open = &open_;
  thread_ = std::thread([impl, open, host = host_, port = port_, path = path_, timeout = timeout_, token] {
    Impl& s = *impl;
    // Reports the end of the connection at most once; whoever sets closed first silences the later
    // calls.
    auto fail = [&](ChatEvent::Kind kind, const std::string& why, ApiResponse res = {}) {
      if (s.closed) return;
      s.closed = true;
      *open = false;
      if (kind == ChatEvent::Kind::JoinFailed) {
        if (res.status == 0) res = TransportErrorResponse(why);
        s.sink(ChatEvent{kind, BackendResult::FromResponse(res), {}, {}});
      } else {
        s.sink(ChatEvent{kind, {}, {}, why});
      }
    };
    beast::error_code ec;
    tcp::resolver resolver(s.ioc);
    auto endpoints = resolver.resolve(host, std::to_string(port), ec);
    if (ec) return fail(ChatEvent::Kind::JoinFailed, "cannot resolve " + host);
    auto& lowest = beast::get_lowest_layer(s.ws);
    lowest.expires_after(timeout);
    lowest.connect(endpoints, ec);
    if (ec) return fail(ChatEvent::Kind::JoinFailed, "cannot connect: " + ec.message());
    lowest.socket().set_option(tcp::no_delay(true), ec);
    s.ws.set_option(websocket::stream_base::decorator([token](websocket::request_type& req) {
      req.set(http::field::authorization, "Bearer " + token);
      req.set(http::field::user_agent, "mageborn");
    }));
    websocket::response_type upgrade;
    s.ws.handshake(upgrade, host + ":" + std::to_string(port), path, ec);
    if (ec) {
      ApiResponse res;
      res.status = static_cast<int>(upgrade.result_int());
      res.body = upgrade.body();
      // A handshake can fail even after a 101 status. Zero makes fail() build a transport error
      // instead of passing on the server's response.
      if (res.status == 101) res.status = 0;
      return fail(ChatEvent::Kind::JoinFailed, "chat handshake failed: " + ec.message(), res);
    }
    // The WebSocket layer gets its own timeouts on the next line; the connect deadline left on the
    // socket would cut a healthy connection.
    lowest.expires_never();
    s.ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
    *open = true;
    // Each completion starts the next read, so one is pending at a time. The captured references
    // stay valid because run() below keeps this stack frame alive.
    std::function<void()> read = [&] {
      s.ws.async_read(s.buffer, [&](beast::error_code rec, std::size_t) {
        if (rec) {
          std::string why = rec == websocket::error::closed ? "closed by server" : rec.message();
          const auto& reason = s.ws.reason().reason;
          if (rec == websocket::error::closed && !reason.empty())
            why += ": " + std::string(reason.data(), reason.size());
          return fail(ChatEvent::Kind::Closed, why);
        }
        auto frame = nlohmann::json::parse(beast::buffers_to_string(s.buffer.data()), nullptr, false);
        // Reads append to the buffer, so without this the next frame would be parsed together with
        // the old one.
        s.buffer.consume(s.buffer.size());
        if (frame.is_object()) {
          const std::string type = frame.value("type", "");
          if (type == "joined") {
            s.joined = true;
            s.sink(ChatEvent{
                ChatEvent::Kind::Joined, BackendResult::FromResponse({200, frame["result"].dump(), {}}), {}, {}});
          } else if (type == "message") {
            s.sink(ChatEvent{ChatEvent::Kind::Message, {}, frame["message"].dump(), {}});
          } else if (type == "result" && frame.value("op", "") == "send") {
            const auto& body = frame["body"];
            // A string body is used without its JSON quotes; any other value is passed on as JSON
            // text.
            ApiResponse res{frame.value("status", 0), body.is_string() ? body.get<std::string>() : body.dump(), {}};
            s.sink(ChatEvent{ChatEvent::Kind::SendResult, BackendResult::FromResponse(res), {}, {}});
          }
        }
        read();
      });
    };
    read();
    s.ioc.run();
    // Does nothing if the end was already reported or Close was called.
    fail(ChatEvent::Kind::Closed, "closed");
  });
}

namespace {
void WriteNext(const std::shared_ptr<WebSocketChatConnection::Impl>& impl);
}

// Frames posted while the thread is still connecting wait in the io_context until it runs; without
// an Impl they are dropped.
void WebSocketChatConnection::Post(std::string frame) {
  auto impl = impl_;
  if (!impl) return;
  asio::post(impl->ioc, [impl, frame = std::move(frame)] {
    if (impl->closed) return;
    impl->outbox.push_back(frame);
    // Size 1 means no write was pending. Of three quick frames, the first starts writing and the
    // others follow from its completion handler.
    if (impl->outbox.size() == 1) WriteNext(impl);
  });
}

namespace {
void WriteNext(const std::shared_ptr<WebSocketChatConnection::Impl>& impl) {
  impl->ws.text(true);
  impl->ws.async_write(asio::buffer(impl->outbox.front()), [impl](beast::error_code ec, std::size_t) {
    // The frame stays queued, so the outbox never returns to size 1 and no later Post writes to
    // the failed stream.
    if (ec) return;
    impl->outbox.pop_front();
    if (!impl->outbox.empty()) WriteNext(impl);
  });
}
}  // namespace

void WebSocketChatConnection::Send(const std::string& text) {
  Post(nlohmann::json{{"op", "send"}, {"text", text}}.dump());
}

void WebSocketChatConnection::SetFilter(bool enabled) {
  Post(nlohmann::json{{"op", "filter"}, {"enabled", enabled}}.dump());
}

void WebSocketChatConnection::Close() {
  if (auto impl = impl_) {
    asio::post(impl->ioc, [impl] {
      // Set before the shutdown, so that the read it aborts is not reported to the sink.
      impl->closed = true;
      beast::error_code ignored;
      beast::get_lowest_layer(impl->ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
      beast::get_lowest_layer(impl->ws).close();
    });
    // A connect or handshake in progress is blocking; it ends at its own timeout.
  }
  if (thread_.joinable()) thread_.join();
  impl_.reset();
  // Cleared after the join, since the thread may set it to true until then.
  open_ = false;
}

}  // namespace mageborn::backend
