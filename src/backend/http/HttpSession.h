#pragma once

#include <deque>
#include <memory>
#include <string>

#include <spdlog/spdlog.h>
#include <boost/beast/websocket/rfc6455.hpp>

#include "backend/http/HttpServerImpl.h"
#include "backend/http/HttpWire.h"

namespace mageborn::backend {

namespace websocket = beast::websocket;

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
  ~HttpSession();

  void Run();

 private:
  static constexpr std::size_t kMaxQueuedAnswers = 64;

  beast::tcp_stream& Tcp() { return beast::get_lowest_layer(stream_); }

  struct Answer {
    std::shared_ptr<http::response<http::string_body>> response;
    Clock::time_point notBefore;
    bool keepAlive;
  };

  void Read();

  void OnHeader(beast::error_code ec);

  void OnReadError(beast::error_code ec);

  // Answers a request we could not read and closes: the stream position is lost.
  void Reject(http::status status, std::string_view code, const std::string& message);

  void OnRequest();

  void Finish(ApiResponse res, const std::string& route, Clock::time_point started, bool keepAlive,
              const char* contentType);

  void Queue(ApiResponse res, bool keep, const char* contentType, Clock::time_point notBefore);

  void WriteNext();

  void WriteFront();

  // After the last answer of a connection that stopped reading, close it.
  void MaybeClose();

  void CloseIfIdle();

  void Close();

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

}  // namespace mageborn::backend
