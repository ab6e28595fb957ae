/*
 * Starts real HttpServer instances on loopback and checks order on a connection, reconnecting,
 * refusal of bad requests, shutdown and metrics. SlowEcho takes the place of the game service and
 * counts its calls, so a test can tell whether a request got as far as the handler. Most traffic
 * goes through HttpTransport; requests that are malformed on purpose are written as raw bytes by
 * RawExchange.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>

#include <boost/asio.hpp>

#include "backend/http/HttpMetrics.h"
#include "backend/http/HttpServer.h"
#include "backend/http/HttpTransport.h"

namespace mageborn::backend {
namespace {

// Echoes the path after a short, varying sleep, and records how many calls overlap.
class SlowEcho : public ApiHandler {
 public:
  ApiResponse Handle(const ApiRequest& r) override {
    int now = ++active;
    int seen = maxActive.load();
    // Raises the maximum without a lock. A failed exchange reloads seen, so the loop ends once
    // this call has stored its count or another has stored one at least as high.
    while (now > seen && !maxActive.compare_exchange_weak(seen, now)) {}
    // With the default of 300 the sleeps cycle through 300, 600 and 900 microseconds, so requests
    // run side by side would tend to finish out of order.
    std::this_thread::sleep_for(std::chrono::microseconds(sleepUs * (1 + (calls++ % 3))));
    --active;
    return {200, "{\"path\":\"" + r.path + "\"}", {{"X-Echo", r.path}}};
  }
  // Atomic because the handler runs on the server's side while the test thread reads the counters.
  std::atomic<int> active{0}, maxActive{0}, calls{0};
  int sleepUs = 300;
};

HttpTransport::Options Local(std::uint16_t port) { return {"127.0.0.1", port}; }

TEST(HttpServer, PipelinedRequestsRunOneAtATimeAndAnswerInOrder) {
  SlowEcho echo;
  HttpServer server(echo, HttpServerOptions{});
  auto port = server.Start();
  HttpTransport transport(Local(port));
  std::vector<ApiRequest> batch;
  for (int i = 0; i < 60; ++i) batch.push_back({"GET", "/p/" + std::to_string(i), {}, {}, {}, {}});
  auto answers = transport.SendBatch(batch);
  ASSERT_EQ(answers.size(), 60u);
  for (int i = 0; i < 60; ++i) {
    EXPECT_EQ(answers[i].status, 200);
    EXPECT_EQ(answers[i].body, "{\"path\":\"/p/" + std::to_string(i) + "\"}");
  }
  // The batch shares one connection, so a maximum of 1 shows that no request was started before
  // the previous one was done.
  EXPECT_EQ(echo.maxActive.load(), 1);
  // The same connection keeps serving afterwards.
  EXPECT_EQ(transport.Send({"GET", "/after", {}, {}, {}, {}}).status, 200);
}

TEST(HttpServer, TransportSurvivesAServerThatClosedAnIdleConnection) {
  SlowEcho echo;
  HttpServerOptions options;
  options.idleTimeout = std::chrono::milliseconds(50);
  HttpServer server(echo, options);
  HttpTransport transport(Local(server.Start()));
  ASSERT_EQ(transport.Send({"GET", "/one", {}, {}, {}, {}}).status, 200);
  // Well past the 50 ms idle limit, so the server has dropped the connection the transport still
  // holds; the next Send has to cope with that by itself.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(transport.Send({"GET", "/two", {}, {}, {}, {}}).status, 200);
}

TEST(HttpServer, UnreachableServerIsAFailedAnswerNotAnException) {
  // A bound socket that never listens refuses connections, and nobody else can take its port.
  boost::asio::io_context ioc;
  boost::asio::ip::tcp::acceptor closed(ioc);
  closed.open(boost::asio::ip::tcp::v4());
  closed.bind({boost::asio::ip::make_address("127.0.0.1"), 0});
  HttpTransport transport(Local(closed.local_endpoint().port()));
  auto r = transport.SendBatch({{"GET", "/x", {}, {}, {}, {}}, {"GET", "/y", {}, {}, {}, {}}});
  // Each request of the batch gets its own failed answer with status 0, so callers can still match
  // answers to requests by index.
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].status, 0);
  EXPECT_EQ(r[1].status, 0);
}

// Writes raw bytes and returns the status line of the answer.
std::string RawExchange(std::uint16_t port, const std::string& bytes) {
  namespace asio = boost::asio;
  // Goes round HttpTransport so that a test controls every byte. A read error is ignored and
  // whatever arrived is returned, so a dropped connection shows up as a wrong or empty status
  // line. The buffer may hold more than the first line, hence the cut at the first line break.
  asio::io_context ioc;
  asio::ip::tcp::socket s(ioc);
  s.connect({asio::ip::make_address("127.0.0.1"), port});
  asio::write(s, asio::buffer(bytes));
  asio::streambuf buf;
  boost::system::error_code ec;
  asio::read_until(s, buf, "\r\n", ec);
  std::string line{asio::buffers_begin(buf.data()), asio::buffers_end(buf.data())};
  return line.substr(0, line.find("\r\n"));
}

TEST(HttpServer, MalformedOrOversizedRequestsGetAClear4xx) {
  SlowEcho echo;
  HttpServerOptions options;
  // Both body cases go over this limit. One only declares 5000 bytes and sends none, so it must be
  // refused from its header. The other sends a chunk of hex 800, or 2048 bytes, without declaring
  // a total, so its size shows only as it arrives.
  options.maxBodyBytes = 1024;
  HttpServer server(echo, options);
  auto port = server.Start();
  struct Case {
    const char* name;
    std::string bytes;
    const char* status;
  } cases[] = {
      {"garbage", "HELLO THERE\r\n\r\n", "HTTP/1.1 400"},
      {"declared body too large", "POST /v1/logs HTTP/1.1\r\nHost: x\r\nContent-Length: 5000\r\n\r\n", "HTTP/1.1 413"},
      {"chunked body too large",
       "POST /v1/logs HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n800\r\n" + std::string(2048, 'a') +
           "\r\n0\r\n\r\n",
       "HTTP/1.1 413"},
      {"huge header", "GET / HTTP/1.1\r\nHost: x\r\nX-Junk: " + std::string(40000, 'j') + "\r\n\r\n", "HTTP/1.1 431"},
      {"broken escape in path", "GET /v1/%zz HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 400"},
      {"escaped slash", "GET /v1/tables/a%2Fb/mine HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 400"},
      {"websocket elsewhere",
       "GET /nope HTTP/1.1\r\nHost: x\r\nConnection: Upgrade\r\nUpgrade: websocket\r\nSec-WebSocket-Version: 13\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n",
       "HTTP/1.1 404"},
  };
  for (const auto& c : cases) {
    // The first 12 characters are the protocol version and the three-digit code, so the wording
    // after the code is free to change.
    EXPECT_EQ(RawExchange(port, c.bytes).substr(0, 12), c.status) << c.name;
  }
  // None of the bad requests got as far as the handler.
  EXPECT_EQ(echo.calls.load(), 0);
  // The server is still healthy afterwards.
  EXPECT_EQ(RawExchange(port, "GET /health HTTP/1.1\r\nHost: x\r\n\r\n").substr(0, 12), "HTTP/1.1 200");
}

TEST(HttpServer, ShutdownLetsTheRequestInFlightFinish) {
  SlowEcho echo;
  // The first call sleeps 300 ms, which is long enough for Shutdown to begin while it runs and far
  // below the 5 seconds Shutdown is given.
  echo.sleepUs = 300'000;
  HttpServer server(echo, HttpServerOptions{});
  HttpTransport transport(Local(server.Start()));
  ApiResponse answer;
  std::thread client([&] { answer = transport.Send({"POST", "/slow", {}, {}, {}, {}}); });
  while (echo.active.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The wait above matters: shutting down before the handler has started would test an idle server
  // and not a request in flight.
  server.Shutdown(std::chrono::milliseconds(5'000));
  client.join();
  EXPECT_EQ(answer.status, 200);
  bool closes = false;
  // The answer must also tell the client not to reuse the connection.
  for (const auto& [k, v] : answer.headers) closes |= (k == "Connection" && v == "close");
  EXPECT_TRUE(closes);
}

// Labels are the route's template, so neither ids nor names a player picks become series.
TEST(HttpServer, MetricsCountEachRouteTemplateWithLatencyBuckets) {
  SlowEcho echo;
  echo.sleepUs = 0;
  HttpServer server(echo, HttpServerOptions{});
  HttpTransport transport(Local(server.Start()));
  // The two GETs differ only in table name and the two PUTs only in row id, so each pair must add
  // up to 2 under one label. The last path fits no template and falls under "GET other".
  transport.SendBatch({{"GET", "/v1/tables/Goods/mine", {}, {}, {}, {}},
                       {"GET", "/v1/tables/MyOwnName/mine", {}, {}, {}, {}},
                       {"PUT", "/v1/tables/Goods/rows/2026-01-01T00:00:00.000Z-ab12", {}, {}, {}, {}},
                       {"PUT", "/v1/tables/Goods/rows/2026-01-02T00:00:00.000Z-cd34", {}, {}, {}, {}},
                       {"GET", "/v1/anything/chosen/by/a/player", {}, {}, {}, {}}});
  std::string text = transport.Send({"GET", "/metrics", {}, {}, {}, {}}).body;
  EXPECT_NE(text.find("mageborn_http_requests_total{route=\"GET /v1/tables/{table}/mine\",status=\"200\"} 2"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("mageborn_http_requests_total{route=\"PUT /v1/tables/{table}/rows/{id}\",status=\"200\"} 2"),
            std::string::npos);
  EXPECT_NE(text.find("mageborn_http_request_duration_seconds_count{route=\"PUT /v1/tables/{table}/rows/{id}\"} 2"),
            std::string::npos);
  EXPECT_NE(
      text.find(
          "mageborn_http_request_duration_seconds_bucket{route=\"PUT /v1/tables/{table}/rows/{id}\",le=\"+Inf\"} 2"),
      std::string::npos);
  EXPECT_NE(text.find("route=\"GET other\""), std::string::npos);
  // Nothing a caller chose may show up in the text, including "ab12" from the end of a row id.
  for (const char* chosen : {"Goods", "MyOwnName", "anything", "ab12"})
    EXPECT_EQ(text.find(chosen), std::string::npos) << chosen;
}

// Every route the API document lists is counted under its own template, never as "other", so a
// route added without its label shows up here rather than as a gap in the operators' graphs.
TEST(HttpServer, MetricsLabelEveryDocumentedRoute) {
  std::ifstream in(MAGEBORN_SOURCE_DIR "/docs/backend-api.md");
  ASSERT_TRUE(in) << "docs/backend-api.md";
  const std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Captures the method and the path of each route in backticks. The path stops at a question
  // mark, space or closing backtick, so query strings are left out.
  const std::regex route("`(GET|POST|PUT|DELETE) (/v1/[^`? ]*)");
  int routes = 0;
  for (auto it = std::sregex_iterator(doc.begin(), doc.end(), route); it != std::sregex_iterator(); ++it, ++routes) {
    // "{table}" in the document stands for any name a caller sends.
    const std::string path = std::regex_replace((*it)[2].str(), std::regex("\\{[^}]*\\}"), "x");
    // A path that matches no template is labelled with its method and "other", such as "POST
    // other", so a label equal to that means the route is missing.
    EXPECT_NE(HttpMetrics::RouteLabel((*it)[1].str(), path), (*it)[1].str() + " other") << (*it)[0];
  }
  // Without a lower bound the test would pass with nothing checked if the document changed its
  // format and the pattern stopped matching.
  EXPECT_GT(routes, 30);
}

TEST(HttpServer, MetricsCanBeGuardedByAToken) {
  SlowEcho echo;
  echo.sleepUs = 0;
  HttpServerOptions options;
  // The guard applies once a token is set; the test of route templates reads /metrics without one
  // under default options.
  options.metricsToken = "metrics-secret";
  HttpServer server(echo, options);
  HttpTransport transport(Local(server.Start()));
  EXPECT_EQ(transport.Send({"GET", "/metrics", {}, {}, {}, {}}).status, 401);
  // A wrong token is answered just like a missing one.
  EXPECT_EQ(transport.Send({"GET", "/metrics", {}, {}, "wrong", {}}).status, 401);
  auto ok = transport.Send({"GET", "/metrics", {}, {}, "metrics-secret", {}});
  EXPECT_EQ(ok.status, 200);
  EXPECT_NE(ok.body.find("mageborn_http_open_connections"), std::string::npos);
}

}  // namespace
}  // namespace mageborn::backend
