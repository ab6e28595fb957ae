#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "backend/api/ApiTypes.h"

namespace mageborn {

namespace backend {
class BackendClient;
}
namespace engine {
class Engine;
}

// A field without the road through the start screen: a new account's player tables kept
// locally (writes are accepted and counted, nothing is stored), the game manager and the shared
// hosts. Used by the balance run, the field benchmark, tests, and a field scene opened directly.
class FieldSession {
 public:
  explicit FieldSession(engine::Engine& engine, int mapIdx = 0);
  ~FieldSession();
  FieldSession(const FieldSession&) = delete;
  FieldSession& operator=(const FieldSession&) = delete;

  // Requests that reached the service stand-in (a transaction counts once).
  int requestCount() const { return requests_->load(); }
  int transactionCount() const { return transactions_->load(); }
  // The last requests received, oldest first (a bounded few, so a long run does not grow).
  std::vector<backend::ApiRequest> RecentRequests() const;
  static constexpr size_t kKeptRequests = 256;
  struct RequestLog {
    std::mutex mutex;
    std::deque<backend::ApiRequest> requests;
  };

  // Installs one for the rest of the process when the field is opened with no player data.
  static void EnsureForDirectStart(engine::Engine& engine);

 private:
  std::shared_ptr<std::atomic<int>> requests_ = std::make_shared<std::atomic<int>>(0);
  std::shared_ptr<std::atomic<int>> transactions_ = std::make_shared<std::atomic<int>>(0);
  std::shared_ptr<RequestLog> kept_ = std::make_shared<RequestLog>();
  std::unique_ptr<backend::BackendClient> client_;
};

}  // namespace mageborn
