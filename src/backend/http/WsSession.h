#pragma once

#include <deque>
#include <memory>
#include <string>

#include <spdlog/spdlog.h>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include "backend/client/ChatSource.h"
#include "backend/http/HttpServerImpl.h"
#include "backend/http/HttpWire.h"

namespace mageborn::backend {

namespace websocket = beast::websocket;

// Stream: beast::tcp_stream, or TlsStream for WSS. The members live in .ipp files, instantiated per
// stream in WsSession*{Plain,Tls}.cpp: accept, read, write, close and the refusal's HTTP write
// are each slow to compile, and a member sees only the declarations of the others, so no file
// builds more than one of them.
template <class Stream>
class WsSession : public std::enable_shared_from_this<WsSession<Stream>>, public ChatSink {
 public:
  WsSession(HttpServer::Impl* server, Stream stream) : server_(std::move(server)), ws_(std::move(stream)) {}

  void Run(HttpRequest req, std::string remote);

  ~WsSession();

  // The session behind the socket ended: a close frame with the reason, nothing more to read.
  void End(const std::string& reason);

  void Push(std::shared_ptr<const std::string> frame) override { Queue(std::move(frame)); }

 private:
  void Read();

  // Frames from the client: {"op":"send","text":...} or {"op":"filter","enabled":...}. Each
  // goes through the service's own route, so bans, spam limits and validation all apply.
  void Forward(std::string text);

  void Queue(std::string text) { Queue(std::make_shared<const std::string>(std::move(text))); }
  void Queue(std::shared_ptr<const std::string> frame);

  void Write();

  void Close();

  // An upgrade the service refused: its status and body as a plain answer, then no socket.
  void Refuse(ApiResponse response, unsigned version);

  // The server is stopping: a going-away close frame.
  void GoAway();

  HttpServer::Impl* server_;
  websocket::stream<Stream> ws_;
  beast::flat_buffer in_;
  std::deque<std::shared_ptr<const std::string>> outbox_;  // chat lines shared with other sockets
  std::string token_;
  std::string remote_;
  std::string joinBody_;
  std::uint64_t subscription_ = 0;
  bool accepted_ = false;
  bool ended_ = false;
  HttpServer::Impl::CloserIt closer_;
  bool registered_ = false;
};

}  // namespace mageborn::backend
