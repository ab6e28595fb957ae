/*
 * Builds a playable field in one pass. Player data, collision layers and resource templates come
 * first, because the objects made afterwards rely on them; then the camera, the mage with its
 * followers, the managers and finally the battle canvas. The auto-hunt manager links the halves:
 * its current mode is handed to both the player and the battle buttons, and the buttons report
 * changes back to it.
 */
#include "game/battle/FieldScene.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiStyle.h"
#include "game/battle/BattleObjectManager.h"
#include "game/battle/BattleTemplates.h"
#include "game/battle/FieldLayers.h"
#include "game/battle/FieldSession.h"
#include "game/battle/MainCamera.h"
#include "game/battle/auto/AutoManager.h"
#include "game/battle/auto/FieldAutoHuntPlayer.h"
#include "game/battle/hud/EnemyKillCountIndicator.h"
#include "game/battle/hud/HudLayout.h"
#include "game/battle/hud/RemainEnemyView.h"
#include "game/battle/hud/UiExpGauge.h"
#include "game/battle/hud/UiLevelIndicator.h"
#include "game/battle/hud/UiQuickMoveBoard.h"
#include "game/battle/hud/UiReactionButton.h"
#include "game/battle/hud/UiStageNameIndicater.h"
#include "game/battle/player/GrowthManager.h"
#include "game/battle/player/MagicBookIndicator.h"
#include "game/battle/player/PlayerPet.h"
#include "game/battle/player/PlayerTemplate.h"
#include "game/battle/world/EnemyTemplates.h"
#include "game/battle/world/StageMapTemplates.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/SceneMusic.h"
#include "game/framework/SystemMessage.h"
#include "game/framework/UiSystemMessage.h"
#include "game/modes/GameManager.h"

namespace mageborn {

void FieldScene::RegisterTemplates(engine::Engine& engine) {
  engine::Resources& resources = engine.resources();
  // One effect name stands for the whole set: the three registrations run together, so finding it
  // means an earlier field already did them for these resources.
  if (resources.HasTemplate("GenericDeath")) return;
  EnemyTemplates::Register(resources);
  StageMapTemplates::Register(resources);
  BattleTemplates::RegisterEffects(resources);
}

void FieldScene::Build(engine::Scene& scene) {
  // Has to run first: with no player data installed it creates the session, and with it the game
  // manager that the music step below looks for.
  FieldSession::EnsureForDirectStart(scene.engine());
  FieldLayers::Configure();
  RegisterTemplates(scene.engine());
  // The keyed lookups a fight reads (kills, drops, missions, stats, the gear) are built now
  // rather than on the first kill.
  if (TableManager::IsInstance()) {
    TableManager& tables = TableManager::Instance();
    // The results are dropped on purpose; the calls are made for the lookups they build.
    tables.EnemyData();
    tables.SkillData();
    tables.WeaponData();
    tables.StageMapData();
    tables.DailyMissionDatas();
    tables.StatusDatas();
    tables.WeaponEffectDatas();
    tables.MagicBoocDatas();
    tables.PetDatas();
    tables.CostumeData();
    tables.DailyPassData();
  }
  // Every map change switches auto-hunt off; re-tying is harmless when already tied.
  AutoManager::Instance().Subscribe();

  engine::Scene::BuildScope build(scene);
  engine::GameObject& cameraObject = scene.CreateGameObject("Main Camera");
  auto& camera = cameraObject.AddComponent<engine::Camera2D>();
  camera.orthographicSize = 6.0f;
  camera.followOffset = {0, 1.5f};
  cameraObject.AddComponent<MainCamera>(camera);

  // Placed on the map's floor; an arriving player is moved to a portal when the map starts.
  AutoManager& autoHunt = AutoManager::Instance();
  // The mage is made before the pet, the book indicator and the camera's follow target, since all
  // three are given this object or its transform.
  engine::GameObject& player = PlayerTemplate::BuildPlayer(scene, {24, 1.2f}, autoHunt.AutoMode);
  FieldAutoHuntPlayer::Attach(player);
  camera.Follow(&player);
  PlayerPet::Build(scene, player.transform());
  MagicBookIndicator::Build(scene, player.transform());

  scene.CreateGameObject("GrowthManager").AddComponent<GrowthManager>();
  if (GameManager::IsInstance()) {
    const GameManager& game = GameManager::Instance();
    // The clip depends on the kind of content and the stage's theme, both read from the game
    // manager, so without one the scene gets no music object.
    scene.CreateGameObject("Music").AddComponent<SceneMusic>(
        SceneMusic::FieldClip(game.contentsType, game.CurrentStageData.mapthema));
  }
  engine::GameObject& pools = scene.CreateGameObject("BattleObjectManager");
  // The damage number and the drop each have one fixed builder; effects are told apart by name and
  // go into the pool sets below.
  BattleObjectManager::Definition pooled{&BattleTemplates::BuildDamageText, &BattleTemplates::BuildDropItem};
  // Made ahead so the first kills do not build objects mid-fight.
  for (const char* effect : {"GenericDeath", "Hit_Fire", "Hit_Lightning", "Hit_Ice", "Hit_Wind"}) {
    pooled.poolSets.push_back(
        {effect,
         [name = std::string(effect)](engine::Scene& s, engine::Transform* parent) -> engine::GameObject& {
           // The builder runs after this loop has moved on, so it holds its own string copy of the
           // name; capturing the loop variable by reference would leave it dangling.
           return BattleTemplates::BuildEffect(s, parent, name);
         },
         4});
  }
  // The definition is moved into the component, so every pool set must be added before this line.
  pools.AddComponent<BattleObjectManager>(std::move(pooled));

  engine::Canvas& canvas = engine::UiStyle::CreateCanvas(scene, "BattleCanvas");
  engine::Transform& ui = canvas.transform();
  UiExpGauge::Build(ui);
  UiLevelIndicator::Build(ui);
  EnemyKillCountIndicator::Build(ui);
  RemainEnemyView& remain = RemainEnemyView::Build(ui);
  // Takes the remaining-enemies widget's object, which is why that widget is built just before it.
  UiStageNameIndicater::Build(ui, &remain.gameObject());
  UiReactionButton::Build(ui);
  // The captured reference leads to the shared auto-hunt manager rather than to a local, so the
  // callback stays usable after Build returns.
  PlayerTemplate::BuildBattleUi(ui, autoHunt.AutoMode, [&autoHunt](bool on) { autoHunt.SetAuto(on); });
  // Three lines: expanded, the log still ends above the left portal's top.
  SystemMessage::Build(ui, 3);
  UiSystemMessage::Build(ui);
  // Last, so the open board covers the battle widgets.
  UiQuickMoveBoard::Build(ui);
  // Both passes work from the canvas root instead of single widgets, so they follow the last
  // widget's Build.
  HudLayout::Apply(ui);
  HudLayout::RaisePopups(ui);
}

}  // namespace mageborn
