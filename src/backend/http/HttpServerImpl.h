#pragma once

// Shared by the files of the HTTP server; the session templates are instantiated in separate
// files (plain and TLS, HTTP and WebSocket) so none of them takes long to compile.

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include "backend/http/ChatOutlet.h"
#include "backend/http/HttpMetrics.h"
#include "backend/http/HttpServer.h"

namespace mageborn::backend {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;
using Clock = std::chrono::steady_clock;
using HttpRequest = http::request<http::string_body>;

struct HttpServer::Impl {
  Impl(ApiHandler& h, HttpServerOptions o, ChatSource* c)
      : handler(h),
        options(std::move(o)),
        chat(c),
        loops(MakeLoops(options.ioThreads)),
        outlets(loops.size()),
        acceptor(*loops.front()),
        workers(static_cast<std::size_t>(std::max(1, options.workerThreads))) {}

  // One event loop per network thread; a connection lives on one loop for its whole life, so
  // its handlers never need a strand, and a chat line is handed to each loop once.
  static std::vector<std::unique_ptr<asio::io_context>> MakeLoops(int count) {
    std::vector<std::unique_ptr<asio::io_context>> out;
    for (int i = 0; i < std::max(1, count); ++i) out.push_back(std::make_unique<asio::io_context>(1));
    return out;
  }
  // The chat outlet of the loop `executor` runs on.
  ChatOutlet& OutletOf(const asio::any_io_executor& executor) {
    auto& context = asio::query(executor, asio::execution::context);
    for (std::size_t i = 0; i < loops.size(); ++i) {
      if (&context == loops[i].get()) return outlets[i];
    }
    return outlets.front();
  }

  ApiHandler& handler;
  HttpServerOptions options;
  ChatSource* chat;
  HttpMetrics metrics;
  // Closers of every open connection, so shutdown can reach idle ones. Declared before the
  // io_context: sessions destroyed with it still unregister here.
  std::mutex sessionsMutex;
  std::list<std::function<void()>> closers;
  using CloserIt = std::list<std::function<void()>>::iterator;
  std::vector<std::unique_ptr<asio::io_context>> loops;
  std::vector<ChatOutlet> outlets;  // one per loop
  std::size_t nextLoop = 0;         // round robin of new connections
  tcp::acceptor acceptor;
  asio::thread_pool workers;
  std::optional<asio::ssl::context> tls;  // set when a certificate is configured
  std::vector<std::thread> ioThreads;
  std::vector<asio::executor_work_guard<asio::io_context::executor_type>> guards;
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

inline std::string_view AuthorizationOf(const HttpRequest& req) {
  auto v = req[http::field::authorization];
  return {v.data(), v.size()};
}

// Each defined in its own file, beside the instantiation of its session template.
void RunHttpSession(HttpServer::Impl* server, beast::tcp_stream stream);
void RunHttpSession(HttpServer::Impl* server, TlsStream stream);
void RunWsSession(HttpServer::Impl* server, beast::tcp_stream stream, HttpRequest req, std::string remote);
void RunWsSession(HttpServer::Impl* server, TlsStream stream, HttpRequest req, std::string remote);

}  // namespace mageborn::backend
