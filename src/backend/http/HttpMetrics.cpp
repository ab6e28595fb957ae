/*
 * Turns requests into a bounded set of route labels, counts them per label and writes the totals
 * as Prometheus text. RouteLabel matches a path against the route templates segment by segment;
 * Record adds one answer to the label's series, and Render prints the series. One mutex guards the
 * series, while the connection and in-flight numbers are atomics that are changed and read without
 * it.
 */
#include "backend/http/HttpMetrics.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

namespace mageborn::backend {

namespace {

// Every route the service answers, as templates: a "{...}" segment stands for any one segment.
constexpr std::array<std::string_view, 38> kRoutes = {
    "/health",
    "/metrics",
    "/v1/version",
    "/v1/time",
    "/v1/accounts/signup",
    "/v1/accounts/login",
    "/v1/accounts/refresh",
    "/v1/accounts/logout",
    "/v1/account",
    "/v1/account/nickname",
    "/v1/push-token",
    "/v1/transactions",
    "/v1/tables/{table}",
    "/v1/tables/{table}/mine",
    "/v1/tables/{table}/rows/{id}",
    "/v1/rankings/{ranking}",
    "/v1/rankings/{ranking}/mine",
    "/v1/rankings/{ranking}/score",
    "/v1/mail",
    "/v1/mail/{id}/receive",
    "/v1/coupons/redeem",
    "/v1/purchases",
    "/v1/purchases/mine",
    "/v1/chat/channels",
    "/v1/chat/join",
    "/v1/chat/leave",
    "/v1/chat/filter",
    "/v1/chat/messages",
    "/v1/chat/ws",
    "/v1/logs",
    "/v1/admin/mail",
    "/v1/admin/coupons",
    "/v1/admin/version",
    "/v1/admin/rankings/{ranking}",
    "/v1/admin/players/{player}/rows",
    "/v1/admin/players/{player}/ban",
    "/v1/admin/players/{player}/chat-ban",
    "/v1/admin/players/{player}",
};

// Skips the first character as the leading slash, which RouteLabel has checked. "/v1/mail" gives
// "v1" and "mail"; "/v1/mail/" gives a third, empty segment, so it does not match the "/v1/mail"
// route. The views point into path and must not outlive it.
std::vector<std::string_view> Split(std::string_view path) {
  std::vector<std::string_view> out;
  std::size_t pos = 0;
  while (pos < path.size()) {
    std::size_t next = path.find('/', pos + 1);
    if (next == std::string_view::npos) next = path.size();
    out.push_back(path.substr(pos + 1, next - pos - 1));
    pos = next;
  }
  return out;
}

bool Matches(std::string_view route, const std::vector<std::string_view>& segments) {
  auto parts = Split(route);
  if (parts.size() != segments.size()) return false;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    bool wildcard = !parts[i].empty() && parts[i].front() == '{';
    // A wildcard takes any segment but an empty one; other segments must be equal, case included.
    if (wildcard ? segments[i].empty() : parts[i] != segments[i]) return false;
  }
  return true;
}

}  // namespace

std::string HttpMetrics::RouteLabel(std::string_view method, std::string_view path) {
  constexpr std::array<std::string_view, 5> kMethods = {"GET", "POST", "PUT", "DELETE", "HEAD"};
  // Unknown methods share "OTHER", so a client cannot create labels by inventing methods. Six
  // method names times 38 routes plus "other" make at most 234 labels, below kMaxRoutes.
  bool known = std::find(kMethods.begin(), kMethods.end(), method) != kMethods.end();
  std::string out = known ? std::string(method) : std::string("OTHER");
  out += ' ';
  if (path.empty() || path[0] != '/') return out + "other";
  auto segments = Split(path);
  // The first match wins. No two of the present templates fit the same path, but a new wildcard
  // route placed above a literal one of the same shape would hide it. A query string left on the
  // path would spoil the match.
  for (std::string_view route : kRoutes) {
    if (Matches(route, segments)) return out + std::string(route);
  }
  return out + "other";
}

void HttpMetrics::Record(const std::string& route, int status, double seconds) {
  std::lock_guard lock(mutex_);
  auto it = routes_.find(route);
  if (it == routes_.end()) {
    // At the cap, new routes are counted together under "other", so the map holds at most one
    // entry more than kMaxRoutes.
    it = routes_.size() < kMaxRoutes ? routes_.emplace(route, Series{}).first : routes_.try_emplace("other").first;
  }
  Series& s = it->second;
  ++s.byStatus[status];
  ++s.count;
  s.sum += seconds;
  for (std::size_t i = 0; i < kBuckets.size(); ++i) {
    // Buckets are cumulative, as Prometheus expects: 0.03 s raises the six from 0.05 to 2.5. An
    // answer of 3 s raises none and shows only in count, which Render prints as the +Inf bucket.
    if (seconds <= kBuckets[i]) ++s.buckets[i];
  }
}

std::string HttpMetrics::Render() const {
  std::string out;
  out += "# HELP mageborn_http_requests_total Requests answered, by route and status.\n";
  out += "# TYPE mageborn_http_requests_total counter\n";
  // Held to the end, so buckets, sum and count of a route agree with each other. Record waits
  // meanwhile.
  std::lock_guard lock(mutex_);
  for (const auto& [route, s] : routes_) {
    for (const auto& [status, n] : s.byStatus) {
      // The route is written unescaped, so it must contain no quote, backslash or newline; the
      // labels from RouteLabel have none.
      out += fmt::format("mageborn_http_requests_total{{route=\"{}\",status=\"{}\"}} {}\n", route, status, n);
    }
  }
  out += "# HELP mageborn_http_request_duration_seconds Time from a whole request read to its answer.\n";
  out += "# TYPE mageborn_http_request_duration_seconds histogram\n";
  for (const auto& [route, s] : routes_) {
    for (std::size_t i = 0; i < kBuckets.size(); ++i) {
      out += fmt::format("mageborn_http_request_duration_seconds_bucket{{route=\"{}\",le=\"{}\"}} {}\n", route,
                         kBuckets[i], s.buckets[i]);
    }
    out +=
        fmt::format("mageborn_http_request_duration_seconds_bucket{{route=\"{}\",le=\"+Inf\"}} {}\n", route, s.count);
    out += fmt::format("mageborn_http_request_duration_seconds_sum{{route=\"{}\"}} {}\n", route, s.sum);
    out += fmt::format("mageborn_http_request_duration_seconds_count{{route=\"{}\"}} {}\n", route, s.count);
  }
  out += "# TYPE mageborn_http_open_connections gauge\n";
  out += fmt::format("mageborn_http_open_connections {}\n", openConnections.load());
  out += "# TYPE mageborn_http_in_flight_requests gauge\n";
  out += fmt::format("mageborn_http_in_flight_requests {}\n", inFlight.load());
  out += "# TYPE mageborn_chat_connections gauge\n";
  out += fmt::format("mageborn_chat_connections {}\n", chatConnections.load());
  out += "# TYPE mageborn_http_rejected_connections_total counter\n";
  out += fmt::format("mageborn_http_rejected_connections_total {}\n", rejectedConnections.load());
  return out;
}

}  // namespace mageborn::backend
