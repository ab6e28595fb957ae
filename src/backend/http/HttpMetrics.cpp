#include "backend/http/HttpMetrics.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

namespace mageborn::backend {

namespace {
bool LooksLikeId(std::string_view seg) {
  if (seg.empty()) return false;
  bool allDigits = std::all_of(seg.begin(), seg.end(), [](unsigned char c) { return std::isdigit(c); });
  if (allDigits) return true;
  bool hasDigit = std::any_of(seg.begin(), seg.end(), [](unsigned char c) { return std::isdigit(c); });
  return (hasDigit && seg.size() >= 8) || seg.size() > 32;
}

// Label values come from the wire: keep only characters that cannot break the text format.
std::string Sanitize(std::string_view s) {
  std::string out;
  for (unsigned char c : s) out += (std::isalnum(c) || c == '/' || c == '_' || c == '-' || c == ':' || c == '.') ? char(c) : '_';
  return out;
}
}  // namespace

std::string HttpMetrics::RouteLabel(std::string_view method, std::string_view path) {
  std::string out(method);
  out += ' ';
  std::size_t pos = 0;
  if (path.empty() || path[0] != '/') return out + "other";
  while (pos < path.size()) {
    std::size_t next = path.find('/', pos + 1);
    std::string_view seg = path.substr(pos + 1, next == std::string_view::npos ? std::string_view::npos : next - pos - 1);
    out += '/';
    out += LooksLikeId(seg) ? std::string(":id") : Sanitize(seg);
    if (next == std::string_view::npos) break;
    pos = next;
  }
  return out;
}

void HttpMetrics::Record(const std::string& route, int status, double seconds) {
  std::lock_guard lock(mutex_);
  auto it = routes_.find(route);
  if (it == routes_.end()) {
    it = routes_.size() < kMaxRoutes ? routes_.emplace(route, Series{}).first
                                     : routes_.try_emplace("other").first;
  }
  Series& s = it->second;
  ++s.byStatus[status];
  ++s.count;
  s.sum += seconds;
  for (std::size_t i = 0; i < kBuckets.size(); ++i) {
    if (seconds <= kBuckets[i]) ++s.buckets[i];
  }
}

std::string HttpMetrics::Render() const {
  std::string out;
  out += "# HELP mageborn_http_requests_total Requests answered, by route and status.\n";
  out += "# TYPE mageborn_http_requests_total counter\n";
  std::lock_guard lock(mutex_);
  for (const auto& [route, s] : routes_) {
    for (const auto& [status, n] : s.byStatus) {
      out += fmt::format("mageborn_http_requests_total{{route=\"{}\",status=\"{}\"}} {}\n", route, status, n);
    }
  }
  out += "# HELP mageborn_http_request_duration_seconds Time from a whole request read to its answer.\n";
  out += "# TYPE mageborn_http_request_duration_seconds histogram\n";
  for (const auto& [route, s] : routes_) {
    for (std::size_t i = 0; i < kBuckets.size(); ++i) {
      out += fmt::format("mageborn_http_request_duration_seconds_bucket{{route=\"{}\",le=\"{}\"}} {}\n", route, kBuckets[i], s.buckets[i]);
    }
    out += fmt::format("mageborn_http_request_duration_seconds_bucket{{route=\"{}\",le=\"+Inf\"}} {}\n", route, s.count);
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
