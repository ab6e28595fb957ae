#include "backend/http/HttpServer.h"

#include <atomic>
#include <cctype>
#include <deque>
#include <list>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "backend/client/ChatSource.h"
#include "backend/http/HttpMetrics.h"

namespace mageborn::backend {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;
using Clock = std::chrono::steady_clock;

namespace {

std::string BearerFrom(const http::request<http::string_body>& req) {
  auto it = req.find(http::field::authorization);
  if (it == req.end()) return {};
  std::string_view v(it->value().data(), it->value().size());
  constexpr std::string_view kPrefix = "Bearer ";
  if (v.size() > kPrefix.size() && v.substr(0, kPrefix.size()) == kPrefix) return std::string(v.substr(kPrefix.size()));
  return {};
}

std::string QueryParam(std::string_view query, std::string_view name) {
  std::size_t pos = 0;
  while (pos <= query.size()) {
    std::size_t end = query.find('&', pos);
    std::string_view pair = query.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    if (pair.size() > name.size() && pair.substr(0, name.size()) == name && pair[name.size()] == '=') {
      return std::string(pair.substr(name.size() + 1));
    }
    if (end == std::string_view::npos) break;
    pos = end + 1;
  }
  return {};
}

// Paths arrive percent-encoded; the service sees them decoded, as the in-process transport
// hands them over. nullopt for a broken escape.
std::optional<std::string> DecodePath(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '%') {
      out += in[i];
      continue;
    }
    if (i + 2 >= in.size() || !std::isxdigit(static_cast<unsigned char>(in[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(in[i + 2]))) {
      return std::nullopt;
    }
    char c = static_cast<char>(std::stoi(std::string(in.substr(i + 1, 2)), nullptr, 16));
    if (c == '\0' || c == '/') return std::nullopt;
    out += c;
    i += 2;
  }
  return out;
}

// True when no secret is set, or `given` is it; compares in time independent of the contents.
bool SameSecret(std::string_view given, std::string_view secret) {
  if (secret.empty()) return true;
  if (given.size() != secret.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < secret.size(); ++i) diff |= static_cast<unsigned char>(given[i] ^ secret[i]);
  return diff == 0;
}

std::string ErrorBody(std::string_view code, std::string_view message) {
  return nlohmann::json{{"errorCode", code}, {"message", message}}.dump();
}

}  // namespace

struct HttpServer::Impl {
  Impl(ApiHandler& h, HttpServerOptions o, ChatSource* c)
      : handler(h), options(std::move(o)), chat(c), acceptor(ioc),
        workers(static_cast<std::size_t>(std::max(1, options.workerThreads))) {}

  ApiHandler& handler;
  HttpServerOptions options;
  ChatSource* chat;
  HttpMetrics metrics;
  // Closers of every open connection, so shutdown can reach idle ones. Declared before the
  // io_context: sessions destroyed with it still unregister here.
  std::mutex sessionsMutex;
  std::list<std::function<void()>> closers;
  using CloserIt = std::list<std::function<void()>>::iterator;
  asio::io_context ioc;
  tcp::acceptor acceptor;
  asio::thread_pool workers;
  std::optional<asio::ssl::context> tls;  // set when a certificate is configured
  std::vector<std::thread> ioThreads;
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> guard;
  std::atomic<bool> stopping{false};
  std::uint16_t port = 0;
  bool started = false;


  CloserIt Register(std::function<void()> closer) {
    std::lock_guard lock(sessionsMutex);
    closers.push_front(std::move(closer));
    return closers.begin();
  }
  void Unregister(CloserIt it) {
    std::lock_guard lock(sessionsMutex);
    closers.erase(it);
  }

  void Accept();

  // Warnings a peer can cause are capped per second, so a flood cannot fill the disk; the
  // next line allowed says how many were left out.
  std::mutex logMutex;
  Clock::time_point logSecond{};
  int logLines = 0;
  std::uint64_t logSkipped = 0;
  std::optional<std::uint64_t> MayLog() {
    constexpr int kLinesPerSecond = 20;
    std::lock_guard lock(logMutex);
    auto now = Clock::now();
    if (now - logSecond >= std::chrono::seconds(1)) {
      logSecond = now;
      logLines = 0;
    }
    if (logLines >= kLinesPerSecond) {
      ++logSkipped;
      return std::nullopt;
    }
    ++logLines;
    return std::exchange(logSkipped, 0);
  }
};

namespace {

// Stream: beast::tcp_stream, or TlsStream for WSS.
template <class Stream>
class WsSession : public std::enable_shared_from_this<WsSession<Stream>> {
 public:
  WsSession(HttpServer::Impl* server, Stream stream)
      : server_(std::move(server)), ws_(std::move(stream)) {}

  void Run(http::request<http::string_body> req, std::string remote) {
    token_ = BearerFrom(req);
    std::string_view target(req.target().data(), req.target().size());
    auto q = target.find('?');
    if (token_.empty() && q != std::string_view::npos) token_ = QueryParam(target.substr(q + 1), "token");
    remote_ = std::move(remote);

    ApiRequest join;
    join.method = "GET";
    join.path = server_->options.chatPath;
    join.bearerToken = token_;
    join.remoteAddress = remote_;
    std::weak_ptr<WsSession> weak = this->shared_from_this();
    auto strand = ws_.get_executor();
    ChatSource::Joined joined = server_->chat->Join(
        join,
        [weak, strand](const std::string& msg) {
          asio::post(strand, [weak, msg] {
            if (auto self = weak.lock()) self->Queue("{\"type\":\"message\",\"message\":" + msg + "}");
          });
        },
        [weak, strand](const std::string& reason) {
          asio::post(strand, [weak, reason] {
            if (auto self = weak.lock()) self->End(reason);
          });
        });
    if (joined.id == 0) {
      // Refused (bad token, banned): answer the upgrade with the service's status, no socket.
      auto res = std::make_shared<http::response<http::string_body>>(
          static_cast<http::status>(joined.response.status ? joined.response.status : 403), req.version());
      res->set(http::field::content_type, "application/json");
      res->body() = joined.response.body;
      res->keep_alive(false);
      res->prepare_payload();
      auto self = this->shared_from_this();
      http::async_write(ws_.next_layer(), *res, [self, res](beast::error_code, std::size_t) {
        beast::error_code ignored;
        beast::get_lowest_layer(self->ws_).socket().shutdown(tcp::socket::shutdown_send, ignored);
      });
      return;
    }
    subscription_ = joined.id;
    joinBody_ = joined.response.body;
    ++server_->metrics.chatConnections;
    closer_ = server_->Register([weak, strand] {
      asio::post(strand, [weak] {
        if (auto self = weak.lock()) {
          self->ws_.async_close(websocket::close_code::going_away, [self](beast::error_code) {});
        }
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
      self->outbox_.push_front("{\"type\":\"joined\",\"result\":" + (self->joinBody_.empty() ? std::string("{}") : self->joinBody_) + "}");
      self->Write();
      self->Read();
    });
  }

  ~WsSession() {
    if (subscription_) {
      server_->chat->Leave(subscription_);
      --server_->metrics.chatConnections;
    }
    if (registered_) server_->Unregister(closer_);
  }

  // The session behind the socket ended: a close frame with the reason, nothing more to read.
  void End(const std::string& reason) {
    if (ended_) return;
    ended_ = true;
    outbox_.clear();
    if (!accepted_) return;  // the handshake's completion closes it
    spdlog::debug("event=chat_session_ended peer={} reason=\"{}\"", remote_, reason);
    auto self = this->shared_from_this();
    ws_.async_close(websocket::close_reason(websocket::close_code::policy_error, reason), [self](beast::error_code) {
      self->Close();
    });
  }

 private:
  void Read() {
    auto self = this->shared_from_this();
    ws_.async_read(in_, [self](beast::error_code ec, std::size_t) {
      if (ec) return self->Close();
      std::string text = beast::buffers_to_string(self->in_.data());
      self->in_.consume(self->in_.size());
      self->Forward(std::move(text));
    });
  }

  // Frames from the client: {"op":"send","text":...} or {"op":"filter","enabled":...}. Each
  // goes through the service's own route, so bans, spam limits and validation all apply.
  void Forward(std::string text) {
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
      nlohmann::json answer{{"type", "result"}, {"op", op}, {"status", 400},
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
        res.body = ErrorBody("InternalError", "internal error");
      }
      if (op == "filter" && res.status == 200) {
        self->server_->chat->SetFilter(self->subscription_, frame["enabled"].is_boolean() && frame["enabled"].get<bool>());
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

  void Queue(std::string text) {
    if (ended_) return;
    if (outbox_.size() >= server_->options.chatOutboxLimit) {
      if (auto skipped = server_->MayLog()) {
        spdlog::warn("event=chat_reader_dropped peer={} reason=slow skipped_lines={}", remote_, *skipped);
      }
      beast::get_lowest_layer(ws_).close();
      return;
    }
    outbox_.push_back(std::move(text));
    if (accepted_ && outbox_.size() == 1) Write();
  }

  void Write() {
    auto self = this->shared_from_this();
    ws_.text(true);
    ws_.async_write(asio::buffer(outbox_.front()), [self](beast::error_code ec, std::size_t) {
      if (ec) return self->Close();
      self->outbox_.pop_front();
      if (!self->outbox_.empty()) self->Write();
    });
  }

  void Close() {
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().close(ignored);
  }

  HttpServer::Impl* server_;
  websocket::stream<Stream> ws_;
  beast::flat_buffer in_;
  std::deque<std::string> outbox_;
  std::string token_;
  std::string remote_;
  std::string joinBody_;
  std::uint64_t subscription_ = 0;
  bool accepted_ = false;
  bool ended_ = false;
  HttpServer::Impl::CloserIt closer_;
  bool registered_ = false;
};

// One HTTP connection. Requests are read and executed strictly one after another; the next
// pipelined request is read as soon as the previous one's answer is queued, so its handling
// overlaps the writing (and any configured delay) of earlier answers, which still leave in order.
// Stream: beast::tcp_stream, or TlsStream for HTTPS.
template <class Stream>
class HttpSession : public std::enable_shared_from_this<HttpSession<Stream>> {
 public:
  static constexpr bool kTls = std::is_same_v<Stream, TlsStream>;

  HttpSession(HttpServer::Impl* server, Stream stream)
      : server_(server), stream_(std::move(stream)), timer_(stream_.get_executor()) {
    beast::error_code ec;
    auto ep = Tcp().socket().remote_endpoint(ec);
    remote_ = ec ? "unknown" : ep.address().to_string();
    ++server_->metrics.openConnections;
  }
  ~HttpSession() {
    --server_->metrics.openConnections;
    if (registered_) server_->Unregister(closer_);
  }

  void Run() {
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

 private:
  static constexpr std::size_t kMaxQueuedAnswers = 64;

  beast::tcp_stream& Tcp() { return beast::get_lowest_layer(stream_); }

  struct Answer {
    std::shared_ptr<http::response<http::string_body>> response;
    Clock::time_point notBefore;
    bool keepAlive;
  };

  void Read() {
    if (server_->stopping && buffer_.size() == 0) readStopped_ = true;
    if (readStopped_ || reading_ || handling_ || closed_) return MaybeClose();
    reading_ = true;
    parser_.emplace();
    parser_->body_limit(server_->options.maxBodyBytes);
    parser_->header_limit(static_cast<std::uint32_t>(server_->options.maxHeaderBytes));
    // A pipelined request already in the buffer is not an idle wait.
    Tcp().expires_after(buffer_.size() ? server_->options.requestTimeout : server_->options.idleTimeout);
    auto self = this->shared_from_this();
    http::async_read_header(stream_, buffer_, *parser_, [self](beast::error_code ec, std::size_t) {
      self->OnHeader(ec);
    });
  }

  void OnHeader(beast::error_code ec) {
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

  void OnReadError(beast::error_code ec) {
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

  // Answers a request we could not read and closes: the stream position is lost.
  void Reject(http::status status, std::string_view code, const std::string& message) {
    readStopped_ = true;
    server_->metrics.Record("invalid", static_cast<int>(status), 0);
    Queue(ApiResponse{static_cast<int>(status), ErrorBody(code, message), {}}, false, "application/json", Clock::now());
  }

  void OnRequest() {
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
        auto ws = std::make_shared<WsSession<Stream>>(server_, std::move(stream_));
        ws->Run(std::move(req), remote_);
        return;
      }
      return Reject(http::status::not_found, "NotFound", "no WebSocket endpoint here");
    }
    const auto started = Clock::now();
    const bool keepAlive = req.keep_alive();
    ApiRequest api;
    api.method = std::string(req.method_string());
    auto path = DecodePath(target.substr(0, q));
    if (!path) return Reject(http::status::bad_request, "BadRequest", "malformed path");
    api.path = std::move(*path);
    if (q != std::string_view::npos) api.query = std::string(target.substr(q + 1));
    api.body = std::move(req.body());
    api.bearerToken = BearerFrom(req);
    api.remoteAddress = remote_;

    if (api.method == "GET" && api.path == "/health") {
      return Finish(ApiResponse{200, "{\"status\":\"ok\"}", {}}, "GET /health", started, keepAlive, "application/json");
    }
    if (api.method == "GET" && api.path == "/metrics") {
      if (!SameSecret(api.bearerToken, server_->options.metricsToken)) {
        return Finish(ApiResponse{401, ErrorBody("Unauthorized", "metrics need their token"), {}}, "GET /metrics",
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
        res = ApiResponse{500, ErrorBody("InternalError", "internal error"), {}};
      }
      asio::post(self->stream_.get_executor(), [self, res = std::move(res), route = std::move(route), started, keepAlive]() mutable {
        --self->server_->metrics.inFlight;
        self->handling_ = false;
        self->Finish(std::move(res), route, started, keepAlive, "application/json");
      });
    });
  }

  void Finish(ApiResponse res, const std::string& route, Clock::time_point started, bool keepAlive, const char* contentType) {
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

  void Queue(ApiResponse res, bool keep, const char* contentType, Clock::time_point notBefore) {
    auto out = std::make_shared<http::response<http::string_body>>(static_cast<http::status>(res.status), version_);
    out->set(http::field::content_type, contentType);
    for (const auto& [name, value] : res.headers) out->set(name, value);
    out->body() = std::move(res.body);
    out->keep_alive(keep);
    out->prepare_payload();
    outbox_.push_back({std::move(out), notBefore, keep});
    if (!writing_) WriteNext();
  }

  void WriteNext() {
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

  void WriteFront() {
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

  // After the last answer of a connection that stopped reading, close it.
  void MaybeClose() {
    if (readStopped_ && !reading_ && !handling_ && !writing_ && outbox_.empty()) Close();
  }

  void CloseIfIdle() {
    if (reading_ && !handling_ && !writing_ && outbox_.empty() && buffer_.size() == 0) Close();
  }

  void Close() {
    if (closed_) return;
    closed_ = true;
    beast::error_code ignored;
    timer_.cancel();
    Tcp().socket().shutdown(tcp::socket::shutdown_send, ignored);
    Tcp().socket().close(ignored);
  }

  HttpServer::Impl* server_;
  Stream stream_;
  asio::steady_timer timer_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  std::deque<Answer> outbox_;
  std::string remote_;
  unsigned version_ = 11;
  bool reading_ = false;
  bool handling_ = false;
  bool writing_ = false;
  bool readStopped_ = false;
  bool closed_ = false;
  HttpServer::Impl::CloserIt closer_;
  bool registered_ = false;
};

}  // namespace

void HttpServer::Impl::Accept() {
  Impl* self = this;
  acceptor.async_accept(asio::make_strand(ioc), [self](beast::error_code ec, tcp::socket socket) {
    if (self->stopping) return;
    if (!ec) {
      if (static_cast<std::size_t>(self->metrics.openConnections.load() + self->metrics.chatConnections.load()) >=
          self->options.maxConnections) {
        ++self->metrics.rejectedConnections;
        beast::error_code ignored;
        socket.close(ignored);
      } else {
        beast::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        if (self->tls) {
          std::make_shared<HttpSession<TlsStream>>(self, TlsStream(beast::tcp_stream(std::move(socket)), *self->tls))->Run();
        } else {
          std::make_shared<HttpSession<beast::tcp_stream>>(self, beast::tcp_stream(std::move(socket)))->Run();
        }
      }
    } else if (ec == asio::error::no_descriptors) {
      spdlog::error("event=accept_failed error=\"{}\"", ec.message());
      // Out of file descriptors: back off briefly instead of spinning.
      auto timer = std::make_shared<asio::steady_timer>(self->ioc, std::chrono::milliseconds(50));
      timer->async_wait([self, timer](beast::error_code) { self->Accept(); });
      return;
    }
    self->Accept();
  });
}

HttpServer::HttpServer(ApiHandler& handler, HttpServerOptions options, ChatSource* chat)
    : impl_(std::make_unique<Impl>(handler, std::move(options), chat)) {}

HttpServer::~HttpServer() { Shutdown(std::chrono::milliseconds(2'000)); }

std::uint16_t HttpServer::Start() {
  Impl& s = *impl_;
  if (!s.options.tlsCert.empty() || !s.options.tlsKey.empty()) {
    if (s.options.tlsCert.empty() || s.options.tlsKey.empty()) {
      throw std::invalid_argument("TLS needs both a certificate and a key");
    }
    s.tls.emplace(asio::ssl::context::tls_server);
    s.tls->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                       asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1);
    s.tls->use_certificate_chain_file(s.options.tlsCert);
    s.tls->use_private_key_file(s.options.tlsKey, asio::ssl::context::pem);
  }
  tcp::endpoint ep(asio::ip::make_address(s.options.address), s.options.port);
  s.acceptor.open(ep.protocol());
  s.acceptor.set_option(asio::socket_base::reuse_address(true));
  s.acceptor.bind(ep);
  s.acceptor.listen(asio::socket_base::max_listen_connections);
  s.port = s.acceptor.local_endpoint().port();
  s.guard.emplace(s.ioc.get_executor());
  s.Accept();
  for (int i = 0; i < std::max(1, s.options.ioThreads); ++i) {
    s.ioThreads.emplace_back([&s] { s.ioc.run(); });
  }
  s.started = true;
  spdlog::info("event=listening address={} port={}", s.options.address, s.port);
  return s.port;
}

void HttpServer::Shutdown(std::chrono::milliseconds grace) {
  Impl& s = *impl_;
  if (!s.started) return;
  s.started = false;
  s.stopping = true;
  asio::post(s.ioc, [impl = impl_.get()] {
    beast::error_code ignored;
    impl->acceptor.close(ignored);
  });
  {
    std::lock_guard lock(s.sessionsMutex);
    for (auto& close : s.closers) close();
  }
  const auto deadline = Clock::now() + grace;
  while (Clock::now() < deadline && (s.metrics.inFlight.load() > 0 || s.metrics.openConnections.load() > 0)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Sessions that finished their answer have closed; ones that went idle meanwhile get closed too.
    std::lock_guard lock(s.sessionsMutex);
    for (auto& close : s.closers) close();
  }
  s.guard.reset();
  s.ioc.stop();
  for (auto& t : s.ioThreads) t.join();
  s.ioThreads.clear();
  s.workers.join();
  spdlog::info("event=stopped port={}", s.port);
}

std::uint16_t HttpServer::Port() const { return impl_->port; }
HttpMetrics& HttpServer::Metrics() { return impl_->metrics; }

}  // namespace mageborn::backend
