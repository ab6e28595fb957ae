#include "game/modes/ContentsMapTemplates.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/battle/world/StageMapTemplates.h"
#include "game/data/maps/TiledMapLoader.h"
#include "game/framework/CommonString.h"
#include "game/framework/LayerMasks.h"
#include "game/modes/BonusDefenseEnemy.h"
#include "game/modes/BonusDefenseManager.h"
#include "game/modes/InfiniteTowerManager.h"
#include "game/modes/UiBonusDefenseResultPopup.h"
#include "game/modes/UiInfinityTowerResult.h"
#include "game/modes/UiContentsExitButton.h"

namespace mageborn {

namespace {

using engine::GameObject;
using engine::UiStyle;
using engine::Vec2;

Vec2 PointOf(const TiledMap& map, const MapObject& object) {
  const MapPoint p = map.ToWorldPoint(object);
  return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

std::vector<Vec2> PointsOfType(const TiledMap& map, const char* type) {
  std::vector<Vec2> out;
  for (const MapObject* object : map.ObjectsOfType(type)) out.push_back(PointOf(map, *object));
  return out;
}

// The mode's band at the top centre, where the field shows the stage: its name, the countdown
// and one line for the mode's own counter.
struct Hud {
  engine::Text* timer = nullptr;
  engine::Text* counter = nullptr;
  engine::Transform* canvas = nullptr;
};

Hud BuildHud(engine::Scene& scene, ContentsType type, bool withCounter) {
  Hud hud;
  GameObject* canvas = scene.Find("BattleCanvas");
  if (canvas == nullptr) return hud;
  hud.canvas = &canvas->transform();
  GameObject& band = UiStyle::Node(canvas->transform(), "UiContentsHud");
  UiStyle::RectOf(band).Place({0.5f, 1}, {0, -12}, {300, withCounter ? 150.0f : 112.0f});
  engine::Image& back = band.AddComponent<engine::Image>();
  back.color = UiStyle::kPanel;
  back.cornerRadius = 16;
  back.frameColor = UiStyle::kGoldDark;
  back.frameWidth = 3;
  back.raycastTarget = false;
  engine::Text& name =
      UiStyle::Label(band.transform(), "Name", CommonString::GetContentsName(type), 28, engine::TextAlignH::Center, true);
  name.color = UiStyle::kGold;
  UiStyle::RectOf(name.gameObject()).Place({0.5f, 1}, {0, -8}, {280, 44});
  engine::Text& timer = UiStyle::Label(band.transform(), "Timer", "", 26, engine::TextAlignH::Center, true);
  UiStyle::RectOf(timer.gameObject()).Place({0.5f, 1}, {0, -56}, {280, 40});
  hud.timer = &timer;
  if (withCounter) {
    engine::Text& counter = UiStyle::Label(band.transform(), "Counter", "", 26, engine::TextAlignH::Center, true);
    counter.color = UiStyle::kCream;
    UiStyle::RectOf(counter.gameObject()).Place({0.5f, 1}, {0, -98}, {280, 40});
    hud.counter = &counter;
  }
  UiContentsExitButton& exit = UiContentsExitButton::Build(canvas->transform());
  // Between the band and the main menu.
  UiStyle::RectOf(exit.gameObject()).Place({0.5f, 1}, {210, -16}, {104, 88});
  return hud;
}

void ReadBase(const TiledMap& map, ContentsManagerBase& manager) {
  manager.playTime = static_cast<int>(map.properties.GetNumber("playTime", 60.0));
  manager.cameracollider = StageMapTemplates::CameraBounds(map);
  if (const MapObject* start = map.FindObject("PlayerStart")) manager.playerStart = PointOf(map, *start);
}

std::string ThemeOf(const TiledMap& map) {
  return "MapThema/" + std::to_string(static_cast<int>(map.properties.GetNumber("mapthema", 0.0)));
}

GameObject& BuildBonusDefense(engine::Scene& scene, engine::Transform* parent, const TiledMap& map,
                              const std::string& path) {
  engine::Scene::BuildScope scope(scene);
  GameObject& root = StageMapTemplates::BuildGround(scene, parent, map, path, ThemeOf(map));
  for (const MapObject* object : map.ObjectsOfType("DefenseWall")) {
    const WorldRect r = map.ToWorldRect(*object);
    GameObject& wall = scene.CreateGameObject(object->name, &root.transform());
    wall.SetLayer(LayerMasks::DefenseWallLayer);
    wall.transform().SetPosition({static_cast<float>((r.left + r.right) / 2), static_cast<float>((r.bottom + r.top) / 2)});
    wall.AddComponent<engine::BoxCollider2D>(Vec2{static_cast<float>(r.right - r.left), static_cast<float>(r.top - r.bottom)})
        .SetIsTrigger(true);
  }
  auto& manager = root.AddComponent<BonusDefenseManager>();
  ReadBase(map, manager);
  manager.spawnPointsLeft = PointsOfType(map, "SpawnPointLeft");
  manager.spawnPointsRight = PointsOfType(map, "SpawnPointRight");
  manager.moveSpeed = static_cast<float>(map.properties.GetNumber("moveSpeed", 3.0));
  const Hud hud = BuildHud(scene, ContentsType::BonusDefense, true);
  manager.timerText = hud.timer;
  manager.enemyKillCount = hud.counter;
  if (hud.canvas != nullptr) manager.resultPopup = &UiBonusDefenseResultPopup::Build(*hud.canvas);
  return root;
}

GameObject& BuildInfiniteTower(engine::Scene& scene, engine::Transform* parent, const TiledMap& map,
                               const std::string& path) {
  engine::Scene::BuildScope scope(scene);
  GameObject& root = StageMapTemplates::BuildGround(scene, parent, map, path, ThemeOf(map));
  auto& manager = root.AddComponent<InfiniteTowerManager>();
  ReadBase(map, manager);
  if (const MapObject* spawn = map.FindObject("EnemySpawnPos")) manager.enemySpawnPos = PointOf(map, *spawn);
  const Hud hud = BuildHud(scene, ContentsType::InfiniteTower, true);
  manager.timerText = hud.timer;
  if (hud.counter != nullptr) hud.counter->text = "지하 " + std::to_string(InfiniteTowerManager::CurrentFloor() + 1) + "층";
  if (hud.canvas != nullptr) manager.uiInfinityTowerResult = &UiInfinityTowerResult::Build(*hud.canvas);
  return root;
}

using ModeBuilder = GameObject& (*)(engine::Scene&, engine::Transform*, const TiledMap&, const std::string&);

}  // namespace

void ContentsMapTemplates::Register(engine::Resources& resources) {
  if (resources.HasTemplate("ContentsMap/BonusDefense")) return;
  BonusDefenseEnemy::Register(resources);
  const std::pair<const char*, ModeBuilder> modes[] = {{"BonusDefense", &BuildBonusDefense},
                                                             {"InfiniteTower", &BuildInfiniteTower}};
  for (const auto& [name, builder] : modes) {
    const std::string path = std::string("ContentsMap/") + name;
    auto text = resources.ReadText("maps/" + path, {".json"});
    if (!text) {
      engine::Log::Error("{} not found", path);
      continue;
    }
    auto map = std::make_shared<TiledMap>();
    std::string error;
    if (!TiledMapLoader::Parse(*text, *map, error)) {
      engine::Log::Error("{}: {}", path, error);
      continue;
    }
    resources.RegisterTemplate(path, [map, path, build = builder](engine::Scene& scene,
                                                                  engine::Transform* parent) -> GameObject& {
      return build(scene, parent, *map, path);
    });
  }
}

}  // namespace mageborn
