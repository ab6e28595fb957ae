/*
 * Opens the listening socket, spreads new connections over the event loops and takes everything
 * down in order. Start sets up TLS and the port, arms the first Accept and then starts one thread
 * per loop; Accept re-arms itself after each connection until stopping is set. Shutdown closes the
 * acceptor, asks the sessions to close, waits up to the grace period and then joins the threads.
 */
#include "backend/http/HttpServer.h"

#include <spdlog/spdlog.h>

#include "backend/http/HttpServerImpl.h"

namespace mageborn::backend {

void HttpServer::Impl::Accept() {
  Impl* self = this;
  // Round robin: with two loops, connections go to 0, 1, 0, 1. nextLoop needs no lock, because
  // after Start's first call Accept runs only on the first loop, the acceptor's own.
  asio::io_context& loop = *loops[nextLoop++ % loops.size()];
  acceptor.async_accept(loop, [self](beast::error_code ec, tcp::socket socket) {
    if (self->stopping) return;
    if (!ec) {
      // HTTP and chat connections share one limit: with a limit of 2, one of each is enough to
      // turn the next away.
      if (static_cast<std::size_t>(self->metrics.openConnections.load() + self->metrics.chatConnections.load()) >=
          self->options.maxConnections) {
        ++self->metrics.rejectedConnections;
        beast::error_code ignored;
        socket.close(ignored);
      } else {
        beast::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        // Started on the connection's own loop: from then on only that thread touches it.
        auto executor = socket.get_executor();
        asio::post(executor, [self, socket = std::move(socket)]() mutable {
          if (self->tls) {
            RunHttpSession(self, TlsStream(beast::tcp_stream(std::move(socket)), *self->tls));
          } else {
            RunHttpSession(self, beast::tcp_stream(std::move(socket)));
          }
        });
      }
    } else if (ec == asio::error::no_descriptors) {
      spdlog::error("event=accept_failed error=\"{}\"", ec.message());
      // Out of file descriptors: back off briefly instead of spinning.
      auto timer = std::make_shared<asio::steady_timer>(*self->loops.front(), std::chrono::milliseconds(50));
      // The handler holds the timer, which would otherwise be destroyed, and its wait cancelled,
      // on leaving this block. The return keeps a second accept from being armed beside it.
      timer->async_wait([self, timer](beast::error_code) { self->Accept(); });
      return;
    }
    self->Accept();
  });
}

HttpServer::HttpServer(ApiHandler& handler, HttpServerOptions options, ChatSource* chat)
    : impl_(std::make_unique<Impl>(handler, std::move(options), chat)) {}

// Does nothing after an explicit Shutdown, or when Start never completed, since started is then
// false.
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
  // Without a guard, run() would return at once on a loop that has no connection yet, and its
  // thread would end.
  for (auto& loop : s.loops) s.guards.push_back(asio::make_work_guard(*loop));
  s.Accept();
  for (auto& loop : s.loops) {
    s.ioThreads.emplace_back([loop = loop.get()] { loop->run(); });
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
  // Posted because the acceptor is in use on the first loop's thread.
  asio::post(*s.loops.front(), [impl = impl_.get()] {
    beast::error_code ignored;
    impl->acceptor.close(ignored);
  });
  {
    std::lock_guard lock(s.sessionsMutex);
    // Closers run with sessionsMutex held, so one must not call Unregister directly.
    for (auto& close : s.closers) close();
  }
  const auto deadline = Clock::now() + grace;
  // Chat connections are not waited for, only HTTP ones and requests in flight.
  while (Clock::now() < deadline && (s.metrics.inFlight.load() > 0 || s.metrics.openConnections.load() > 0)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Sessions that finished their answer have closed; ones that went idle meanwhile get closed too.
    std::lock_guard lock(s.sessionsMutex);
    for (auto& close : s.closers) close();
  }
  s.guards.clear();
  for (auto& loop : s.loops) loop->stop();
  for (auto& t : s.ioThreads) t.join();
  s.ioThreads.clear();
  // Waits for handler calls still running, even past the grace period, which limits only the
  // polling above.
  s.workers.join();
  spdlog::info("event=stopped port={}", s.port);
}

std::uint16_t HttpServer::Port() const { return impl_->port; }
HttpMetrics& HttpServer::Metrics() { return impl_->metrics; }

}  // namespace mageborn::backend
