#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace mageborn::backend {

// Per-route request counters and latency histograms, rendered in the Prometheus text format.
class HttpMetrics {
 public:
  // The route's template ("PUT /v1/tables/{table}/rows/{id}"), "other" for paths no route
  // answers: nothing a player chooses becomes a label.
  static std::string RouteLabel(std::string_view method, std::string_view path);

  void Record(const std::string& route, int status, double seconds);
  std::string Render() const;

  std::atomic<std::int64_t> openConnections{0};
  std::atomic<std::int64_t> inFlight{0};
  std::atomic<std::int64_t> chatConnections{0};
  std::atomic<std::uint64_t> rejectedConnections{0};

 private:
  static constexpr std::array<double, 12> kBuckets = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                      0.05,   0.1,   0.25,   0.5,   1.0,  2.5};
  static constexpr std::size_t kMaxRoutes = 256;
  struct Series {
    std::map<int, std::uint64_t> byStatus;
    std::array<std::uint64_t, kBuckets.size()> buckets{};
    std::uint64_t count = 0;
    double sum = 0;
  };
  mutable std::mutex mutex_;
  std::map<std::string, Series> routes_;
};

}  // namespace mageborn::backend
