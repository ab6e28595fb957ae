/*
 * Sends API requests over a connection that is opened on demand and kept between calls. ParseUrl
 * turns a URL into options, the constructor prepares TLS, and SendBatch does all the traffic, with
 * Send as a batch of one. SendBatch loops over rounds: connect if closed, write several requests,
 * read their answers. Failures come back as transport error responses in the slots still
 * unanswered, and the connection is then closed so that the next call starts afresh.
 */
#include "backend/http/HttpTransport.h"

#include <cctype>
#include <charconv>
#include <sstream>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

namespace mageborn::backend {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// While open, exactly one of plain and tls holds a stream; while closed, neither does. Tcp() and
// With() need an open connection.
struct HttpTransport::Connection {
  asio::io_context ioc;
  std::optional<asio::ssl::context> tlsContext;
  std::string setupError;  // a CA file that could not be read fails every request
  std::optional<beast::tcp_stream> plain;
  std::optional<beast::ssl_stream<beast::tcp_stream>> tls;
  beast::flat_buffer buffer;
  bool reused = false;  // has answered at least one request; the server may have closed it since

  bool IsOpen() const { return plain || tls; }
  beast::tcp_stream& Tcp() { return tls ? beast::get_lowest_layer(*tls) : *plain; }
  template <class Fn>
  beast::error_code With(Fn&& fn) {
    return tls ? fn(*tls) : fn(*plain);
  }

  // May be called on a closed connection. Socket errors are ignored because the peer may already
  // be gone. The buffer must be emptied too, or leftover bytes would be parsed as the start of the
  // next connection's first answer.
  void Close() {
    if (IsOpen()) {
      beast::error_code ignored;
      Tcp().socket().shutdown(tcp::socket::shutdown_both, ignored);
      Tcp().socket().close(ignored);
    }
    tls.reset();
    plain.reset();
    buffer.clear();
    reused = false;
  }

  // Runs one asynchronous step to completion on our private io_context.
  template <class Start>
  beast::error_code Run(Start&& start) {
    // Placeholder that the completion handler overwrites before run() returns.
    beast::error_code result = asio::error::would_block;
    start([&result](beast::error_code ec, auto&&...) { result = ec; });
    // Once run() has used up its work the context counts as stopped, and without restart() the
    // next run() would return at once.
    ioc.restart();
    ioc.run();
    return result;
  }
};

namespace {
// Works byte by byte, so a space becomes %20 and a two-byte UTF-8 character becomes two escapes. A
// slash stays as it is, as the path separator.
std::string EncodePath(const std::string& path) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~' || c == ':') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}
}  // namespace

std::optional<HttpTransport::Options> HttpTransport::ParseUrl(const std::string& url) {
  std::string_view u(url);
  Options o;
  if (u.substr(0, 7) == "http://") {
    u.remove_prefix(7);
  } else if (u.substr(0, 8) == "https://") {
    u.remove_prefix(8);
    o.tls = true;
    o.port = 443;
  } else {
    return std::nullopt;
  }
  auto slash = u.find('/');
  std::string_view hostPort = u.substr(0, slash);
  if (slash != std::string_view::npos) {
    o.basePath = std::string(u.substr(slash));
    while (!o.basePath.empty() && o.basePath.back() == '/') o.basePath.pop_back();
  }
  auto colon = hostPort.rfind(':');
  if (colon != std::string_view::npos && hostPort.find(']') == std::string_view::npos) {
    auto portText = hostPort.substr(colon + 1);
    unsigned port = 0;
    auto [p, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    // The whole text must be a number from 1 to 65535: "80x" stops early, an empty port is a parse
    // error, and 70000 fits the unsigned but not the range.
    if (ec != std::errc() || p != portText.data() + portText.size() || port == 0 || port > 65535) return std::nullopt;
    o.port = static_cast<std::uint16_t>(port);
    hostPort = hostPort.substr(0, colon);
  }
  if (hostPort.empty()) return std::nullopt;
  o.host = std::string(hostPort);
  return o;
}

// TLS setup problems don't throw out of here; the text is kept in setupError and SendBatch answers
// each request with it.
HttpTransport::HttpTransport(Options options) : options_(std::move(options)), conn_(std::make_unique<Connection>()) {
  if (!options_.tls) return;
  try {
    auto& ctx = conn_->tlsContext.emplace(asio::ssl::context::tls_client);
    ctx.set_options(asio::ssl::context::no_sslv2 | asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                    asio::ssl::context::no_tlsv1_1);
    ctx.set_verify_mode(asio::ssl::verify_peer);
    if (options_.caFile.empty()) {
      ctx.set_default_verify_paths();
    } else {
      ctx.load_verify_file(options_.caFile);
    }
  } catch (const std::exception& e) {
    conn_->setupError = std::string("TLS setup failed: ") + e.what();
  }
}

HttpTransport::~HttpTransport() { conn_->Close(); }

ApiResponse HttpTransport::Send(const ApiRequest& request) { return SendBatch({request})[0]; }

// The result has one entry per request, in the same order. done counts the requests whose answers
// are final; everything from that index on is still open.
std::vector<ApiResponse> HttpTransport::SendBatch(const std::vector<ApiRequest>& requests) {
  std::lock_guard lock(mutex_);
  Connection& c = *conn_;
  std::vector<ApiResponse> out(requests.size());
  std::size_t done = 0;
  bool retried = false;
  // Fills only the slots from done onwards, so answers already received survive a later failure.
  auto failRest = [&](const std::string& why) {
    for (std::size_t i = done; i < out.size(); ++i) out[i] = TransportErrorResponse(why);
    c.Close();
  };
  if (!c.setupError.empty()) {
    failRest(c.setupError);
    return out;
  }
  while (done < requests.size()) {
    if (!c.IsOpen()) {
      tcp::resolver resolver(c.ioc);
      beast::error_code ec;
      auto endpoints = resolver.resolve(options_.host, std::to_string(options_.port), ec);
      if (ec) {
        failRest("cannot resolve " + options_.host + ": " + ec.message());
        return out;
      }
      if (options_.tls) {
        c.tls.emplace(c.ioc, *c.tlsContext);
      } else {
        c.plain.emplace(c.ioc);
      }
      // The stream's deadline acts on asynchronous operations only, so even this step-by-step code
      // goes through Run.
      c.Tcp().expires_after(options_.timeout);
      ec = c.Run([&](auto handler) { c.Tcp().async_connect(endpoints, handler); });
      if (ec) {
        failRest("cannot connect: " + ec.message());
        return out;
      }
      c.Tcp().socket().set_option(tcp::no_delay(true), ec);
      if (c.tls) {
        // The certificate must name the host we asked for, not merely chain to a known authority.
        SSL_set_tlsext_host_name(c.tls->native_handle(), options_.host.c_str());
        c.tls->set_verify_callback(asio::ssl::host_name_verification(options_.host));
        ec = c.Run([&](auto handler) { c.tls->async_handshake(asio::ssl::stream_base::client, handler); });
        if (ec) {
          failRest("TLS handshake failed: " + ec.message());
          return out;
        }
      }
    }
    // One pipelined round: as many requests as fit the byte budget (at least one).
    std::string wire;
    std::size_t end = done;
    while (end < requests.size()) {
      const ApiRequest& r = requests[end];
      http::request<http::string_body> req(
          http::string_to_verb(r.method),
          options_.basePath + EncodePath(r.path) + (r.query.empty() ? "" : "?" + r.query), 11);
      req.set(http::field::host, options_.host);
      req.set(http::field::user_agent, "mageborn");
      if (!r.bearerToken.empty()) req.set(http::field::authorization, "Bearer " + r.bearerToken);
      if (!r.body.empty()) req.set(http::field::content_type, "application/json");
      req.body() = r.body;
      req.keep_alive(true);
      // Sets the length header for the body, which lets the server find where the next pipelined
      // request starts.
      req.prepare_payload();
      std::ostringstream os;
      os << req;
      std::string one = os.str();
      // With the default budget of 256 KiB, 200 KiB collected plus a 100 KiB request ends the
      // round, and that request is built again in the next one. A single 300 KiB request still
      // goes out, alone.
      if (end > done && wire.size() + one.size() > options_.maxPipelineBytes) break;
      wire += one;
      ++end;
    }
    // Taken before the reads below, which set c.reused at the first answer.
    const bool wasReused = c.reused;
    c.Tcp().expires_after(options_.timeout);
    beast::error_code ec = c.With([&](auto& stream) {
      return c.Run([&](auto handler) { asio::async_write(stream, asio::buffer(wire), handler); });
    });
    std::size_t answered = done;
    bool closeAfter = false;
    while (!ec && answered < end) {
      http::response_parser<http::string_body> parser;
      parser.body_limit(64u << 20);
      // Renewed for every answer, so the timeout limits the wait for one answer and not for the
      // whole round.
      c.Tcp().expires_after(options_.timeout);
      ec = c.With([&](auto& stream) {
        // One read may also take in the beginning of the next answer; c.buffer outlives the parser
        // and keeps those bytes.
        return c.Run([&](auto handler) { http::async_read(stream, c.buffer, parser, handler); });
      });
      if (ec) break;
      auto res = parser.release();
      ApiResponse& a = out[answered];
      a.status = static_cast<int>(res.result_int());
      a.body = std::move(res.body());
      for (const auto& field : res) {
        a.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
      }
      c.reused = true;
      ++answered;
      if (!res.keep_alive()) {
        // The server answers nothing after a "Connection: close"; the rest go on a new connection.
        closeAfter = true;
        break;
      }
    }
    if (ec) {
      // A kept-alive connection the server had already closed fails before any answer; nothing
      // reached the service, so one fresh attempt is safe.
      const bool stale =
          wasReused && answered == done &&
          (ec == http::error::end_of_stream || ec == asio::error::eof || ec == asio::error::connection_reset ||
           ec == asio::error::broken_pipe || ec == asio::ssl::error::stream_truncated);
      // retried is never reset, so a batch gets at most one such reconnect.
      if (stale && !retried) {
        retried = true;
        c.Close();
        continue;
      }
      // Must come before failRest, which would otherwise overwrite the answers read in this round.
      done = answered;
      failRest(ec == beast::error::timeout ? "request timed out" : "connection failed: " + ec.message());
      return out;
    }
    // If five requests were sent and the third answer closes the connection, done becomes 3 and
    // the last two are written again on a new one.
    done = answered;
    if (closeAfter) c.Close();
  }
  return out;
}

}  // namespace mageborn::backend
