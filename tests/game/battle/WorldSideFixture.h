/*
 * Sets up a field for tests of monsters and maps and gives them helpers to build platforms, spawn
 * enemies and wait for the send queue. The constructor loads the sheets, registers the templates,
 * opens the session and then creates the growth and pool managers. A test next calls BuildMap if
 * it needs ground, and SpawnEnemy to take monsters from the pool.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backend/client/BackendClient.h"
#include "backend/client/SendQueue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleObjectManager.h"
#include "game/battle/BattleTemplates.h"
#include "game/battle/FieldLayers.h"
#include "game/battle/FieldScene.h"
#include "game/battle/FieldSession.h"
#include "game/battle/auto/AutoManager.h"
#include "game/battle/player/GrowthManager.h"
#include "game/battle/world/Enemy.h"
#include "game/battle/world/EnemySpawnPlatform.h"
#include "game/battle/world/MapInfo.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/player/PlayerDataPrompts.h"
#include "game/data/sheets/DataCheckReport.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/LayerMasks.h"
#include "game/modes/GameManager.h"
#include "tests/engine/core/EngineFixture.h"

namespace mageborn::testing {

// Keeps the system messages and confirm popups the player data would show.
class RecordingPrompts : public PlayerDataPrompts {
 public:
  // Keeps the text and drops the callback, so a confirm popup is recorded but its action does not
  // run.
  void ShowConfirmPopup(const std::string&, const std::string& text, std::function<void()>) override {
    confirms.push_back(text);
  }
  void ShowVersionUpPopup(const std::string&, const std::string&) override {}
  void PostSystemMessage(const std::string& text) override { messages.push_back(text); }
  void RestartApplication() override {}
  std::vector<std::string> messages;
  std::vector<std::string> confirms;
};

// A field on a new account: sheets, local player tables, the game manager on a chosen map, the
// pools and the growth manager; maps are built by each test.
class WorldSideFixture : public engine::testing::EngineFixture {
 protected:
  explicit WorldSideFixture(int mapIdx = 0) {
    // The sheets are loaded once and reused by later tests in the same process. A constructor
    // cannot use ASSERT, so a failed load is reported with EXPECT.
    if (!TableManager::IsInstance()) {
      DataCheckReport report = TableManager::LoadInstance(MAGEBORN_SOURCE_DIR "/assets");
      EXPECT_TRUE(report.Ok()) << report.ToString();
    }
    engine().resources().AddRoot(MAGEBORN_SOURCE_DIR "/assets");
    engine().resources().AddRoot(MAGEBORN_BINARY_DIR "/assets");
    FieldLayers::Configure();
    // Comes before the pool manager is created, since SpawnEnemy asks the pool for templates by
    // name.
    FieldScene::RegisterTemplates(engine());
    // The session comes before the first db() call below, because this fixture installs no
    // DatabaseManager of its own.
    session = std::make_unique<FieldSession>(engine(), mapIdx);
    db().SetPrompts(&prompts);
    AutoManager::Instance().SetAuto(false);

    growth = &scene().CreateGameObject("GrowthManager").AddComponent<GrowthManager>();
    manager = &scene()
                   .CreateGameObject("BattleObjectManager")
                   .AddComponent<BattleObjectManager>(BattleObjectManager::Definition{
                       &BattleTemplates::BuildDamageText, &BattleTemplates::BuildDropItem, {}, false});
  }
  ~WorldSideFixture() override { AutoManager::Instance().SetAuto(false); }

  DatabaseManager& db() { return DatabaseManager::Instance(); }
  GameManager& gm() { return GameManager::Instance(); }

  engine::GameObject& AddBlock(engine::GameObject* parent, const std::string& name, engine::Vec2 center,
                               engine::Vec2 size, int layer = LayerMasks::PlatformLayer) {
    // A null parent makes the block a root object of the scene.
    engine::GameObject& block = scene().CreateGameObject(name, parent != nullptr ? &parent->transform() : nullptr);
    block.SetLayer(layer);
    block.transform().SetPosition(center);
    block.AddComponent<engine::BoxCollider2D>(size);
    return block;
  }

  // A map object with `platforms` spawn platforms 10 units wide, one above the other.
  MapInfo& BuildMap(int platforms) {
    // Lives until the return, so the whole map is built inside the scope. MapInfo is added last,
    // when the blocks already exist as its children.
    engine::Scene::BuildScope scope(scene());
    engine::GameObject& root = scene().CreateGameObject("TestMap");
    // One unit high and centred at -0.5, so the floor's top is at y = 0; it spans x from -10 to
    // 50.
    AddBlock(&root, "BottomBlock", {20, -0.5f}, {60, 1});
    for (int i = 0; i < platforms; ++i) {
      // Centres rise by 3.5: with two platforms they are at y = 3.5 and 7, with tops at 3.75 and
      // 7.25. All span x from 15 to 25.
      AddBlock(&root, "Platform", {20, 3.5f * static_cast<float>(i + 1)}, {10, 0.5f})
          .AddComponent<EnemySpawnPlatform>();
    }
    return root.AddComponent<MapInfo>(MapInfo::Definition{{2, 1}, {38, 12}, {}});
  }

  // A monster of the first kind of the current stage, standing at `at`.
  Enemy& SpawnEnemy(const EnemyTableData& row, engine::Vec2 at) {
    // The caller chooses the row, and its templatename must belong to a registered template, as
    // the object is used right away. It is moved into place before Initialize runs.
    engine::GameObject* object = manager->GetItem("Enemy/" + row.templatename);
    EXPECT_NE(object, nullptr);
    object->transform().SetPosition(at);
    Enemy& enemy = *object->GetComponent<Enemy>();
    enemy.Initialize(row);
    return enemy;
  }

  // Lets the send queue's worker finish what it was given.
  void DrainQueue() {
    // Waits at most 200 rounds of 2 ms or more, about 0.4 s: the sleep gives the worker thread
    // time and Step keeps the game running. The last Step runs even when the queue was empty from
    // the start.
    for (int i = 0; i < 200 && db().client().Queue().UnprocessedCount() > 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Step();
    }
    Step();
  }

  // Declared before the session, so it is destroyed after it: the player data holds a pointer to
  // this object.
  RecordingPrompts prompts;
  std::unique_ptr<FieldSession> session;
  // The scene owns this component and the next; these are plain pointers for the tests to use.
  GrowthManager* growth = nullptr;
  BattleObjectManager* manager = nullptr;
};

}  // namespace mageborn::testing
