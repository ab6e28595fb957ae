#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/SceneManager.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SdlRenderer.h"
#include "game/battle/FieldSession.h"
#include "game/data/sheets/DataCheck.h"
#include "game/data/sheets/DataCheckReport.h"
#include "game/data/sheets/TableManager.h"
#include "game/modes/GameManager.h"
#include "game/screens/shell/FieldShell.h"
#include "tests/engine/core/EngineFixture.h"

namespace mageborn::testing {

// The field scene as the game builds it, on the shipped sheets and maps, in a local session,
// drawn by the null renderer (which keeps the same books as a real one).
class FieldFixture : public engine::testing::EngineFixture {
 protected:
  FieldFixture() {
    GameSheets sheets;
    const DataCheckReport report = DataCheck::Load(MAGEBORN_SOURCE_DIR "/assets", sheets);
    EXPECT_TRUE(report.Ok()) << report.ToString();
    TableManager::Install(std::make_unique<TableManager>(std::move(sheets)));
    engine().resources().AddRoot(MAGEBORN_SOURCE_DIR "/assets");
    engine().resources().AddRoot(MAGEBORN_BINARY_DIR "/assets");
    render_ = &engine().AddModule<engine::RenderModule>(engine(), engine::CreateNullRenderer());
    session_ = std::make_unique<FieldSession>(engine(), 0);
    engine().scenes().Register(GameManager::kFieldSceneIndex,
                               {"Field", {[](engine::Scene& s) { FieldShell::Build(s); }}});
  }

  static int LastMap() { return static_cast<int>(TableManager::Instance().StageMapTable().dataArray.size()) - 1; }

  // Arrives on a map through its left or right portal and lets it settle.
  void Arrive(int map, InitPlayerPortalPosit side = InitPlayerPortalPosit::Left, int frames = 90) {
    GameManager& gm = GameManager::Instance();
    gm.currentMapIdx.Set(map);
    gm.initPlayerPortalPosit = side;
    gm.SetMapData();
    engine().scenes().LoadScene(GameManager::kFieldSceneIndex);
    Step(frames);
  }

  engine::RenderModule* render_ = nullptr;
  std::unique_ptr<FieldSession> session_;
};

}  // namespace mageborn::testing
