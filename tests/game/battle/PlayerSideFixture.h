#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "backend/client/BackendClient.h"
#include "backend/client/Transport.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/DataCheck.h"
#include "game/data/sheets/DataCheckReport.h"
#include "game/data/sheets/TableManager.h"
#include "tests/engine/core/EngineFixture.h"

namespace mageborn::testing {

// A service that is never reached: battle tests only read and change the local values.
class OfflineTransport : public backend::Transport {
 public:
  backend::ApiResponse Send(const backend::ApiRequest&) override { return backend::TransportErrorResponse("offline"); }
  std::vector<backend::ApiResponse> SendBatch(const std::vector<backend::ApiRequest>& requests) override {
    return std::vector<backend::ApiResponse>(requests.size(), backend::TransportErrorResponse("offline"));
  }
};

// The game's sheets and a fresh set of player tables with their defaults (a new account).
class PlayerSideFixture : public engine::testing::EngineFixture {
 protected:
  PlayerSideFixture() {
    InstallSheets([](GameSheets&) {});
    client_ = std::make_unique<backend::BackendClient>([] { return std::make_unique<OfflineTransport>(); });
    DatabaseManager::Install(std::make_unique<DatabaseManager>(*client_));
  }
  ~PlayerSideFixture() override { DatabaseManager::Uninstall(); }

  DatabaseManager& db() { return DatabaseManager::Instance(); }

  // The shipped sheets, changed by `adjust` before they are installed.
  static void InstallSheets(const std::function<void(GameSheets&)>& adjust) {
    GameSheets sheets;
    DataCheckReport report = DataCheck::Load(MAGEBORN_SOURCE_DIR "/assets", sheets);
    ASSERT_TRUE(report.Ok()) << report.ToString();
    adjust(sheets);
    TableManager::Install(std::make_unique<TableManager>(std::move(sheets)));
  }

 private:
  std::unique_ptr<backend::BackendClient> client_;
};

}  // namespace mageborn::testing
