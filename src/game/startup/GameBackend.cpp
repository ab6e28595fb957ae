/*
 * Builds the back-end in one of two shapes behind the same client. Embedded opens the database,
 * wraps it in a service and gives the client factories for in-process transports and chat
 * connections. Remote gives it factories for HTTP and WebSocket ones instead and leaves the
 * service and chat source null.
 */
#include "game/startup/GameBackend.h"

#include "backend/client/BackendClient.h"
#include "backend/client/InProcessChatConnection.h"
#include "backend/client/InProcessTransport.h"
#include "backend/client/ServiceChatSource.h"
#include "backend/http/HttpTransport.h"
#include "backend/http/WebSocketChatConnection.h"
#include "backend/service/GameService.h"
#include "backend/store/Store.h"
#include "backend/store/StoreFactory.h"
#include "game/data/rankings/GameRankings.h"

namespace mageborn {

GameBackend::GameBackend() = default;

GameBackend::~GameBackend() {
  // The client's workers still talk to the service until they are stopped.
  client_.reset();
  // The chat source was built on a reference to the service, so it has to go first.
  chat_.reset();
  service_.reset();
}

std::unique_ptr<GameBackend> GameBackend::Embedded(const EmbeddedOptions& options) {
  backend::ServiceConfig config;
  config.databaseUrl = options.databaseUrl;
  config.badWords = options.badWords;
  config.rankings = GameRankings(options.raidBound);
  config.delayMilliseconds = options.delayMilliseconds;
  config.adminToken = options.adminToken;
  config.storePublicKey = options.storePublicKey;
  config.products = options.products;
  // One local player: request limits guard a shared server, and here they would only refuse the
  // game's own bursts (a long session's saves and checks stepped quickly, as tests do).
  config.accountRate = 0;
  config.addressRate = 0;
  if (options.fastPasswordHash) config.passwordHashStrength = backend::PasswordHashStrength::Minimum;
  std::unique_ptr<GameBackend> b(new GameBackend());
  // OpenDatabase reads config.databaseUrl, so this must run before config is moved into the
  // service. If it throws, b is destroyed with its members still null, which the destructor's
  // resets accept.
  auto store = std::make_unique<backend::Store>(backend::OpenDatabase(config.databaseUrl, options.backups));
  b->service_ = std::make_unique<backend::GameService>(std::move(config), std::move(store));
  b->chat_ = std::make_unique<backend::ServiceChatSource>(*b->service_);
  // The factories capture the heap objects rather than b: b passes to the caller on return, while
  // these two keep their addresses.
  backend::GameService* svc = b->service_.get();
  backend::ServiceChatSource* chat = b->chat_.get();
  b->client_ = std::make_unique<backend::BackendClient>(
      [svc] { return std::make_unique<backend::InProcessTransport>(*svc); },
      [svc, chat] { return std::make_unique<backend::InProcessChatConnection>(*svc, *chat); });
  return b;
}

std::unique_ptr<GameBackend> GameBackend::Remote(const std::string& url) {
  auto options = backend::HttpTransport::ParseUrl(url);
  if (!options) return nullptr;
  std::unique_ptr<GameBackend> b(new GameBackend());
  // Copied out of the optional so each factory keeps its own options after this function returns.
  const backend::HttpTransport::Options o = *options;
  b->client_ = std::make_unique<backend::BackendClient>(
      [o] { return std::make_unique<backend::HttpTransport>(o); },
      [o] { return std::make_unique<backend::WebSocketChatConnection>(o.host, o.port); });
  return b;
}

}  // namespace mageborn
