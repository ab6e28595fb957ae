#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "backend/client/SendQueue.h"
#include "engine/core/SceneManager.h"
#include "game/data/player/DatabaseManager.h"
#include "game/framework/CommonUiContainer.h"
#include "game/modes/ContentsManagerBase.h"
#include "game/modes/GameManager.h"
#include "tests/game/screens/FieldShellFixture.h"

namespace mageborn::testing {

// The field scene opened in one play mode, drawn off-screen, with the loading scene an empty
// stand-in so leaving the mode can be watched.
class ModeFixture : public FieldShellFixture {
 protected:
  void Open(ContentsType type) {
    // The reward cells find their icons here, as in the game.
    if (!CommonUiContainer::IsInstance()) {
      engine().scenes().persistentScene().CreateGameObject("CommonUi").AddComponent<CommonUiContainer>();
    }
    engine().scenes().Register(GameManager::kLoadingSceneIndex, {"Loading", {[](engine::Scene&) {}}});
    GameManager::Instance().contentsType = type;
    engine().scenes().LoadScene(GameManager::kFieldSceneIndex);
    Step(2);
  }
  template <typename T>
  T& Manager() {
    auto* manager = dynamic_cast<T*>(ContentsManagerBase::InstanceOrNull());
    EXPECT_NE(manager, nullptr);
    return *manager;
  }
  // Game time in whole frames of 1/60 s.
  void Advance(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
  DatabaseManager& db() { return DatabaseManager::Instance(); }
  // What reached the service whose path contains `part`, once the send queue has run dry.
  std::vector<backend::ApiRequest> Requests(const std::string& part) {
    for (int i = 0; i < 200 && db().client().Queue().UnprocessedCount() > 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Step();
    }
    std::vector<backend::ApiRequest> out;
    for (const auto& r : session().RecentRequests()) {
      if (r.path.find(part) != std::string::npos) out.push_back(r);
    }
    return out;
  }
};

}  // namespace mageborn::testing
