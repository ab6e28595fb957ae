#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/api/ApiTypes.h"
#include "backend/service/ChatHub.h"
#include "backend/service/ServiceConfig.h"

namespace mageborn::backend {

class Store;

// The back-end's service logic behind every transport: routes under /v1 (docs/backend-api.md).
class GameService : public ApiHandler {
 public:
  // Opens the store named by config.databaseUrl; throws on a bad URL or an unreachable database.
  static std::unique_ptr<GameService> Create(ServiceConfig config);
  GameService(ServiceConfig config, std::unique_ptr<Store> store);
  ~GameService() override;

  ApiResponse Handle(const ApiRequest& request) override;

  ChatHub& Chat();
  // Whether the account (by its inDate) asked for filtered chat lines.
  bool ChatFilterEnabled(const std::string& accountInDate) const;
  // The account inDate of a valid access token, for transports that authenticate a socket.
  std::optional<std::string> AccountForToken(const std::string& accessToken);
  // For each access token, whether it still opens a session (not logged out, renewed, expired
  // or banned). Not counted against any rate limit. Throws when the store is unreachable.
  std::vector<bool> SessionsValid(const std::vector<std::string>& accessTokens);
  Store& GetStore();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace mageborn::backend
