/*
 * Register parses each mode's layout file and gives the engine a template that builds the mode's
 * map from the parsed data. A builder lays the ground, hangs the mode's own objects under that
 * root, puts the countdown band, exit button and popups on the battle canvas, and last adds the
 * manager from a definition filled along the way. The canvas is optional: without a "BattleCanvas"
 * in the scene the map is still built, with no screen pieces. The parsed map is shared and read
 * only, so one parse serves repeated builds.
 */
#include "game/modes/ContentsMapTemplates.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/battle/FieldLayers.h"
#include "game/battle/world/AgentHpController.h"
#include "game/battle/world/AlarmHitObject.h"
#include "game/battle/world/EnemyHitObject.h"
#include "game/battle/world/MapThemaInfo.h"
#include "game/battle/world/StageMapTemplates.h"
#include "game/data/maps/TiledMapLoader.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/CommonString.h"
#include "game/framework/LayerMasks.h"
#include "game/modes/AlarmHitAnimation.h"
#include "game/modes/BonusDefenseEnemy.h"
#include "game/modes/BonusDefenseManager.h"
#include "game/modes/BossHpBar.h"
#include "game/modes/GameManager.h"
#include "game/modes/InfiniteTowerManager.h"
#include "game/modes/SingleRaidEnemy.h"
#include "game/modes/SingleRaidManager.h"
#include "game/modes/UiBonusDefenseResultPopup.h"
#include "game/modes/UiBossResultPopup.h"
#include "game/modes/UiContentsExitButton.h"
#include "game/modes/UiInfinityTowerResult.h"

namespace mageborn {

namespace {

using engine::GameObject;
using engine::UiStyle;
using engine::Vec2;

Vec2 PointOf(const TiledMap& map, const MapObject& object) {
  const MapPoint p = map.ToWorldPoint(object);
  return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

// The list is empty when the map has no object of that type; a missing marker is not reported
// here.
std::vector<Vec2> PointsOfType(const TiledMap& map, const char* type) {
  std::vector<Vec2> out;
  for (const MapObject* object : map.ObjectsOfType(type)) out.push_back(PointOf(map, *object));
  return out;
}

// The mode's band at the top centre, where the field shows the stage: its name, the countdown
// and one line for the mode's own counter.
struct Hud {
  // All three stay null without a battle canvas, so a builder checks before it writes to one or
  // builds on it.
  engine::Text* timer = nullptr;
  // Null also when the mode asked for no counter.
  engine::Text* counter = nullptr;
  // The whole battle canvas rather than the band: the popups are built on it as the band's
  // siblings.
  engine::Transform* canvas = nullptr;
};

Hud BuildHud(engine::Scene& scene, ContentsType type, bool withCounter) {
  Hud hud;
  GameObject* canvas = scene.Find("BattleCanvas");
  if (canvas == nullptr) return hud;
  hud.canvas = &canvas->transform();
  GameObject& band = UiStyle::Node(canvas->transform(), "UiContentsHud");
  // The rows start 8, 56 and 98 below the band's top and are 44, 40 and 40 tall. The timer row
  // thus ends at 96 and the counter row at 138, which leaves a small margin inside 112 and 150.
  UiStyle::RectOf(band).Place({0.5f, 1}, {0, -12}, {300, withCounter ? 150.0f : 112.0f});
  engine::Image& back = band.AddComponent<engine::Image>();
  back.color = UiStyle::kPanel;
  back.cornerRadius = 16;
  back.frameColor = UiStyle::kGoldDark;
  back.frameWidth = 3;
  back.raycastTarget = false;
  engine::Text& name = UiStyle::Label(band.transform(), "Name", CommonString::GetContentsName(type), 28,
                                      engine::TextAlignH::Center, true);
  name.color = UiStyle::kGold;
  UiStyle::RectOf(name.gameObject()).Place({0.5f, 1}, {0, -8}, {280, 44});
  // Empty until the manager's countdown starts; ShowRemain then rewrites it on each tick.
  engine::Text& timer = UiStyle::Label(band.transform(), "Timer", "", 26, engine::TextAlignH::Center, true);
  UiStyle::RectOf(timer.gameObject()).Place({0.5f, 1}, {0, -56}, {280, 40});
  hud.timer = &timer;
  if (withCounter) {
    engine::Text& counter = UiStyle::Label(band.transform(), "Counter", "", 26, engine::TextAlignH::Center, true);
    counter.color = UiStyle::kCream;
    UiStyle::RectOf(counter.gameObject()).Place({0.5f, 1}, {0, -98}, {280, 40});
    hud.counter = &counter;
  }
  // The band's right edge is 150 from the centre. The button, 104 wide around 210, starts at 158,
  // so widening the band by more than 8 on that side makes them overlap.
  UiContentsExitButton& exit = UiContentsExitButton::Build(canvas->transform());
  // Between the band and the main menu.
  UiStyle::RectOf(exit.gameObject()).Place({0.5f, 1}, {210, -16}, {104, 88});
  return hud;
}

// `arenaHeight` 0: the view follows the mage up and down as on the field.
void ReadBase(const TiledMap& map, const Hud& hud, ContentsManagerBase::Definition& definition, float arenaHeight = 0) {
  // A layout without the property gets 60 seconds; a fraction is cut off, so 90.5 gives 90.
  definition.playTime = static_cast<int>(map.properties.GetNumber("playTime", 60.0));
  // The highest floor top wins. The first one is taken as it is, because comparing it with the
  // definition's initial 0 would lose floors below zero: tops of -3 and -1 must give -1, not 0.
  const auto floors = map.ObjectsOfType("Floor");
  for (size_t i = 0; i < floors.size(); ++i) {
    const float top = static_cast<float>(map.ToWorldRect(*floors[i]).top);
    definition.arenaFloor = i == 0 ? top : std::max(definition.arenaFloor, top);
  }
  definition.arenaHeight = arenaHeight;
  definition.cameracollider = StageMapTemplates::CameraBounds(map);
  // Without the marker the definition's default start stays.
  if (const MapObject* start = map.FindObject("PlayerStart")) definition.playerStart = PointOf(map, *start);
  definition.timerText = hud.timer;
}

// The theme's resource path, such as "MapThema/2" for a property of 2; a layout without the
// property uses "MapThema/0".
std::string ThemeOf(const TiledMap& map) {
  return "MapThema/" + std::to_string(static_cast<int>(map.properties.GetNumber("mapthema", 0.0)));
}

// The tallest of the defense above the floor: a goblin (1.4) with its bar (0.45) on a ledge (2).
constexpr float kDefenseArenaHeight = 3.9f;

GameObject& BuildBonusDefense(engine::Scene& scene, engine::Transform* parent, const TiledMap& map,
                              const std::string& path) {
  engine::Scene::BuildScope scope(scene);
  GameObject& root = StageMapTemplates::BuildGround(scene, parent, map, path, ThemeOf(map));
  // Each wall is a trigger box centred on its rectangle, so it reports overlaps without blocking
  // anything. A rectangle from x 2 to 3 and y 0 to 4 gives a centre of (2.5, 2) and a size of 1 by
  // 4.
  for (const MapObject* object : map.ObjectsOfType("DefenseWall")) {
    const WorldRect r = map.ToWorldRect(*object);
    GameObject& wall = scene.CreateGameObject(object->name, &root.transform());
    wall.SetLayer(LayerMasks::DefenseWallLayer);
    wall.transform().SetPosition(
        {static_cast<float>((r.left + r.right) / 2), static_cast<float>((r.bottom + r.top) / 2)});
    wall.AddComponent<engine::BoxCollider2D>(
            Vec2{static_cast<float>(r.right - r.left), static_cast<float>(r.top - r.bottom)})
        .SetIsTrigger(true);
  }
  const Hud hud = BuildHud(scene, ContentsType::BonusDefense, true);
  BonusDefenseManager::Definition definition;
  // Fills the part of the definition that ContentsManagerBase reads; the lines after it add what
  // the defense alone needs.
  ReadBase(map, hud, definition, kDefenseArenaHeight);
  definition.spawnPointsLeft = PointsOfType(map, "SpawnPointLeft");
  definition.spawnPointsRight = PointsOfType(map, "SpawnPointRight");
  definition.moveSpeed = static_cast<float>(map.properties.GetNumber("moveSpeed", 3.0));
  definition.enemyKillCount = hud.counter;
  if (hud.canvas != nullptr) definition.resultPopup = &UiBonusDefenseResultPopup::Build(*hud.canvas);
  // The definition carries the spawn lists, so it is moved in and must not be read afterwards.
  root.AddComponent<BonusDefenseManager>(std::move(definition));
  return root;
}

GameObject& BuildInfiniteTower(engine::Scene& scene, engine::Transform* parent, const TiledMap& map,
                               const std::string& path) {
  engine::Scene::BuildScope scope(scene);
  GameObject& root = StageMapTemplates::BuildGround(scene, parent, map, path, ThemeOf(map));
  const Hud hud = BuildHud(scene, ContentsType::InfiniteTower, true);
  InfiniteTowerManager::Definition definition;
  // No arena height is passed, so it is 0 and the base's Start does not hold the camera on an
  // arena.
  ReadBase(map, hud, definition);
  if (const MapObject* spawn = map.FindObject("EnemySpawnPos")) definition.enemySpawnPos = PointOf(map, *spawn);
  // CurrentFloor counts from 0, so the first floor reads as 1. The definition is not given the
  // counter: the text is written here once, for the floor this map was built for.
  if (hud.counter != nullptr)
    hud.counter->text = "지하 " + std::to_string(InfiniteTowerManager::CurrentFloor() + 1) + "층";
  if (hud.canvas != nullptr) definition.uiInfinityTowerResult = &UiInfinityTowerResult::Build(*hud.canvas);
  root.AddComponent<InfiniteTowerManager>(definition);
  return root;
}

// The caller appends the picture's name directly to the result, so imageDir has to bring its own
// separator.
std::string MapThemaInfoDir(engine::Scene& scene, const std::string& themePath) {
  return MapThemaInfo::Load(scene.engine().resources(), themePath).imageDir;
}

// The boss's entrance: its icon and name across the screen until the fight starts.
GameObject& BossWarning(engine::Transform& canvas, int bossId) {
  GameObject& root = UiStyle::Node(canvas, "UiBossWarning");
  UiStyle::RectOf(root).Place({0.5f, 0.5f}, {0, 60}, {640, 150});
  engine::Image& back = root.AddComponent<engine::Image>();
  back.color = engine::Color{0.25f, 0.03f, 0.05f, 0.85f};
  back.cornerRadius = 18;
  back.frameColor = UiStyle::kGold;
  back.frameWidth = 3;
  back.raycastTarget = false;
  GameObject& icon = UiStyle::Node(root.transform(), "BossIcon");
  UiStyle::RectOf(icon).Place({0, 0.5f}, {20, 0}, {120, 120});
  auto& image = icon.AddComponent<engine::Image>();
  image.sprite = "images/icon/boss/boss_" + std::to_string(bossId);
  image.preserveAspect = true;
  image.raycastTarget = false;
  // The mode's name stands in when the tables are not loaded or have no row for this boss, so the
  // banner still has text.
  std::string name = CommonString::GetContentsName(ContentsType::SingleRaid);
  if (TableManager::IsInstance()) {
    if (const BossTableData* row = TableManager::Instance().BossTableData().Find(bossId)) name = row->name;
  }
  engine::Text& text = UiStyle::Label(root.transform(), "Text", name + " 등장!", 40, engine::TextAlignH::Center, true);
  text.color = UiStyle::kGold;
  // The icon ends at 20 + 120 = 140, so the text starts 10 after it and ends at 620, inside the
  // banner's 640.
  UiStyle::RectOf(text.gameObject()).Place({0, 0.5f}, {150, 0}, {470, 80});
  return root;
}

// A strike zone of the boss: `size` wide and tall, standing on its point.
AlarmHitObject& AlarmZone(engine::Scene& scene, GameObject& boss, const char* name, Vec2 size) {
  GameObject& zone = scene.CreateGameObject(name, &boss.transform());
  zone.SetLayer(FieldLayers::EnemyHitLayer);
  engine::Sprite sprite;
  sprite.texture = "images/ui/gauge_exp";  // a plain bar, tinted and stretched into a zone
  // The pivot is at the bottom centre, so the picture grows upward from the zone's point when it
  // is stretched.
  sprite.pivot = {0.5f, 0.0f};
  // The arithmetic takes the bar as 242 by 22 pixels. For a 3 by 3 zone this gives about 80.67
  // pixels per unit, which makes the bar 3 wide and 0.27 tall; the vertical scale below is then 3
  // / 0.27, about 11. Another texture size would need both numbers changed, or the picture no
  // longer matches the collider.
  sprite.pixelsPerUnit = 242.0f / size.x;
  // The picture sits on a child, so its stretch does not also scale the collider on the zone
  // itself.
  GameObject& look = scene.CreateGameObject("Zone", &zone.transform());
  look.transform().SetLocalScale({1.0f, size.y / (22.0f / sprite.pixelsPerUnit)});
  auto& renderer = look.AddComponent<engine::SpriteRenderer>(sprite);
  renderer.sortingOrder = 40;
  auto& area = zone.AddComponent<engine::BoxCollider2D>(size);
  // A box is centred on its offset, so half the height puts its lower edge on the zone's point,
  // level with the picture's pivot.
  area.SetOffset({0, size.y * 0.5f});
  area.SetIsTrigger(true);
  // Neither has an Awake or OnEnable, so the look may come first on the object.
  auto& anim = zone.AddComponent<AlarmHitAnimation>(renderer, area);
  // The callback keeps a reference to the animation, so that component must live as long as the
  // alarm that calls it.
  auto& alarm = zone.AddComponent<AlarmHitObject>([&anim] { anim.Play(); });
  // A zone starts switched off, so neither its picture nor its trigger is in play until it is
  // activated.
  zone.SetActive(false);
  return alarm;
}

// The tallest of the raid above the floor: the boss (3.5), a strike zone (3.5), the mage on a
// ledge (2 + 1.7).
constexpr float kRaidArenaHeight = 3.8f;

GameObject& BuildSingleRaid(engine::Scene& scene, engine::Transform* parent, const TiledMap& map,
                            const std::string& path) {
  engine::Scene::BuildScope scope(scene);
  GameObject& root = StageMapTemplates::BuildGround(scene, parent, map, path, ThemeOf(map));
  // Without a game manager, as in a test, the raid is built for boss 0.
  const int bossId = GameManager::IsInstance() ? GameManager::Instance().bossId : 0;
  GameObject& boss = scene.CreateGameObject("SingleRaidEnemy", &root.transform());
  boss.SetLayer(LayerMasks::EnemyLayer);
  boss.SetTag(std::string(Tags::Boss));
  const Vec2 bossAt = map.FindObject("BossSpawn") != nullptr ? PointOf(map, *map.FindObject("BossSpawn")) : Vec2{};
  boss.transform().SetPosition(bossAt);
  // Drawn at half its own size, the boss stands about 3.5 tall: with its zones and the mage on a
  // ledge it fits the band the HUD leaves open, at a view the zoom setting also offers.
  constexpr float kBossScale = 0.5f;
  constexpr Vec2 kBody{1.8f, 3.3f};
  // The boss's position is at its feet: the box is raised by half its height, 1.65, to stand on
  // that point.
  boss.AddComponent<engine::BoxCollider2D>(kBody).SetOffset({0, kBody.y * 0.5f});
  auto& hp = boss.AddComponent<AgentHpController>();
  GameObject& view = scene.CreateGameObject("View", &boss.transform());
  view.AddComponent<engine::SkeletonRenderer>().sortingOrder = 10;
  GameObject& contact = scene.CreateGameObject("EnemyHitObject", &boss.transform());
  contact.SetLayer(FieldLayers::EnemyHitLayer);
  // The touch area is 80% of the body, 1.44 by 2.64, around the same centre. It starts 0.33 above
  // the feet and 0.18 in from each side, so merely brushing the body's edge does not reach it.
  auto& contactBox = contact.AddComponent<engine::BoxCollider2D>(Vec2{kBody.x * 0.8f, kBody.y * 0.8f});
  contactBox.SetOffset({0, kBody.y * 0.5f});
  contactBox.SetIsTrigger(true);
  auto& hitObject = contact.AddComponent<EnemyHitObject>(contactBox);
  std::vector<AlarmHitObject*> strikes;
  // The nine zones share one name, so they are told apart by their place in the list and not by a
  // search. The scene owns them as the boss's children; the list just points to them.
  for (int i = 0; i < 9; ++i) {
    AlarmHitObject& strike = AlarmZone(scene, boss, "Alarm1", {1.4f, 3.0f});
    strike.transform().SetPosition(bossAt);
    strikes.push_back(&strike);
  }
  AlarmHitObject& second = AlarmZone(scene, boss, "Alarm2", {3.0f, 3.0f});
  AlarmHitObject& third = AlarmZone(scene, boss, "Alarm3", {3.5f, 3.5f});
  // The sweep in front of the boss, low enough that a ledge is out of its reach.
  AlarmHitObject& sweep = AlarmZone(scene, boss, "Alarm4", {12.0f, 1.6f});
  // At 12 wide and centred 8 to the left, the sweep covers from 14 to 2 left of the boss's point.
  // The body reaches 0.9 to that side, so a gap of 1.1 stays between them.
  sweep.transform().SetPosition({bossAt.x - 8.0f, bossAt.y});
  engine::Vec2 stripMin;
  engine::Vec2 stripMax;
  if (const MapObject* a = map.FindObject("AttackStripMin")) stripMin = PointOf(map, *a);
  if (const MapObject* b = map.FindObject("AttackStripMax")) stripMax = PointOf(map, *b);
  // The clamp keeps the name within boss_0 to boss_2, so an id of 5 uses boss_2. The strike list
  // is moved in and is empty after this call.
  auto& enemy = boss.AddComponent<SingleRaidEnemy>(SingleRaidEnemy::Definition{
      "boss_" + std::to_string(std::clamp(bossId, 0, 2)), hp, hitObject, std::move(strikes), second, third, sweep,
      PointsOfType(map, "Attack2SpawnPos"), PointsOfType(map, "AlarmHitSpawnPos"), stripMin, stripMax, kBossScale});
  // Switched off once its components are attached; the manager gets pointers to the boss and its
  // HP through the definition.
  boss.SetActive(false);

  SingleRaidManager::Definition definition;
  definition.singleRaidEnemy = &enemy;
  definition.bossHpController = &hp;

  for (const MapObject* object : map.ObjectsOfType("ContentsPortal")) {
    const WorldRect r = map.ToWorldRect(*object);
    GameObject& portal = scene.CreateGameObject(object->name, &root.transform());
    // The bottom centre of the rectangle, to match the sprite's pivot, so the portal stands on the
    // rectangle's lower edge.
    portal.transform().SetPosition({static_cast<float>((r.left + r.right) / 2), static_cast<float>(r.bottom)});
    engine::Sprite sprite;
    sprite.texture = MapThemaInfoDir(scene, ThemeOf(map)) + "portal";
    sprite.pivot = {0.5f, 0.0f};
    // A picture 220 pixels high comes out as tall as the rectangle: a height of 4 gives 55 pixels
    // per unit. The rectangle must have a height, as it is the divisor.
    sprite.pixelsPerUnit = 220.0f / static_cast<float>(r.top - r.bottom);
    portal.AddComponent<engine::SpriteRenderer>(sprite).sortingOrder = -20;
    // With several portals in the layout, the last one is the one the manager gets.
    definition.portalObject = &portal;
  }

  const Hud hud = BuildHud(scene, ContentsType::SingleRaid, true);
  ReadBase(map, hud, definition, kRaidArenaHeight);
  definition.damageIndicator = hud.counter;
  if (hud.canvas != nullptr) {
    // Hud does not keep the band, so it is looked up by name; the name must stay the one BuildHud
    // gives it.
    definition.statusUi =
        hud.canvas->Find("UiContentsHud") != nullptr ? &hud.canvas->Find("UiContentsHud")->gameObject() : nullptr;
    definition.uiBossResultPopup = &UiBossResultPopup::Build(*hud.canvas);
    definition.directionUi = &BossWarning(*hud.canvas, bossId);
    definition.bossHpBar = &BossHpBar::Build(*hud.canvas);
  }
  root.AddComponent<SingleRaidManager>(definition);
  return root;
}

using ModeBuilder = GameObject& (*)(engine::Scene&, engine::Transform*, const TiledMap&, const std::string&);

}  // namespace

void ContentsMapTemplates::Register(engine::Resources& resources) {
  // The first mode's template marks that registration has been done, so a repeated call leaves the
  // templates alone.
  if (resources.HasTemplate("ContentsMap/BonusDefense")) return;
  BonusDefenseEnemy::Register(resources);
  const std::pair<const char*, ModeBuilder> modes[] = {
      {"BonusDefense", &BuildBonusDefense}, {"InfiniteTower", &BuildInfiniteTower}, {"SingleRaid", &BuildSingleRaid}};
  // A layout that is absent or does not parse is logged and skipped, and the other modes are still
  // registered.
  for (const auto& [name, builder] : modes) {
    const std::string path = std::string("ContentsMap/") + name;
    auto text = resources.ReadText("maps/" + path, {".json"});
    if (!text) {
      engine::Log::Error("{} not found", path);
      continue;
    }
    // Shared because the template outlives this loop: the lambda holds the map for as long as the
    // template stays registered.
    auto map = std::make_shared<TiledMap>();
    std::string error;
    if (!TiledMapLoader::Parse(*text, *map, error)) {
      engine::Log::Error("{}: {}", path, error);
      continue;
    }
    // The path is copied into the lambda, as the local ends with this pass. The builder is
    // captured through a new name because C++17 does not let a lambda capture a structured binding
    // directly.
    resources.RegisterTemplate(
        path, [map, path, build = builder](engine::Scene& scene, engine::Transform* parent) -> GameObject& {
          return build(scene, parent, *map, path);
        });
  }
}

}  // namespace mageborn
