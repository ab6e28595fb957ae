#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/service/ServiceConfig.h"
#include "backend/store/SqliteBackups.h"

namespace mageborn::backend {
class BackendClient;
class GameService;
class ServiceChatSource;
}  // namespace mageborn::backend

namespace mageborn {

class RaidScoreBound;

// The back-end the game talks to: the service embedded in this process on a database file (the
// default, no set-up at all), or a mageborn-server reached by URL. The game cannot tell them apart.
class GameBackend {
 public:
  struct EmbeddedOptions {
    std::string databaseUrl;            // "sqlite:///path/mageborn.db"
    std::vector<std::string> badWords;  // the service refuses nicknames containing one
    bool fastPasswordHash = false;      // tests and benchmarks only
    int delayMilliseconds = 0;
    std::string adminToken;  // empty: the operators' routes stay shut
    // Rolling backups of the database file (the player's own save keeps them; tests mostly not).
    std::optional<backend::SqliteBackups::Policy> backups;
    // What boss scores are checked against; without it only their sign is.
    std::shared_ptr<const RaidScoreBound> raidBound;
    // The store stand-in's public key (raw bytes) and what each product delivers; without a
    // key the service refuses every purchase.
    std::string storePublicKey;
    std::vector<backend::ProductConfig> products;
  };
  // Throws backend::DatabaseDamaged when the database file fails its check (it is left as it
  // was), backend::DatabaseError when it cannot be opened at all.
  static std::unique_ptr<GameBackend> Embedded(const EmbeddedOptions& options);
  // Null for an address that is not "http://host:port[/base]".
  static std::unique_ptr<GameBackend> Remote(const std::string& url);

  ~GameBackend();
  GameBackend(const GameBackend&) = delete;
  GameBackend& operator=(const GameBackend&) = delete;

  backend::BackendClient& client() { return *client_; }
  // The embedded service, null over HTTP.
  backend::GameService* service() { return service_.get(); }

 private:
  GameBackend();
  std::unique_ptr<backend::GameService> service_;
  std::unique_ptr<backend::ServiceChatSource> chat_;
  std::unique_ptr<backend::BackendClient> client_;
};

}  // namespace mageborn
