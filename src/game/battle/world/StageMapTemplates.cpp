/*
 * Turns parsed map layouts into scene objects. Register parses each numbered layout once and
 * stores a closure that calls Build whenever the template is instantiated. Build lets BuildGround
 * create the scenery, solid pieces and portals under one root object, then attaches a MapInfo with
 * the open-area markers and the camera polygon. Map objects are selected by their type, converted
 * from editor pixels to world units, and dressed with child tiles placed relative to the piece's
 * centre. The theme's image directory is looked up once per ground and shared by the floor, the
 * nearer backdrop layers and the portals.
 */
#include "game/battle/world/StageMapTemplates.h"

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/FieldLayers.h"
#include "game/battle/MainCamera.h"
#include "game/battle/world/BottomThema.h"
#include "game/battle/world/EnemySpawnPlatform.h"
#include "game/battle/world/MapInfo.h"
#include "game/battle/world/MapThema.h"
#include "game/battle/world/MapThemaInfo.h"
#include "game/battle/world/Portal.h"
#include "game/battle/world/StairThema.h"
#include "game/data/maps/TiledMapLoader.h"
#include "game/framework/CommonString.h"
#include "game/framework/LayerMasks.h"

namespace mageborn {

namespace {

using engine::GameObject;
using engine::Vec2;

// Higher orders draw in front: the backdrop layers take -100 to -98, portals -20, the ground
// pictures -11 and the walking tiles -10, so a portal stands behind the platforms but in front of
// the scenery.
constexpr int kBackdropOrder = -100;
constexpr int kPlatformOrder = -10;
constexpr int kPortalOrder = -20;

// From edges to corner and size, with y pointing up: left 2, bottom 1, right 5, top 3 becomes {2,
// 1, 3, 2}.
engine::Rect ToRect(const WorldRect& r) {
  return {static_cast<float>(r.left), static_cast<float>(r.bottom), static_cast<float>(r.right - r.left),
          static_cast<float>(r.top - r.bottom)};
}

// Creates a child of the root with a box collider of exactly the rectangle's size. The object sits
// at the rectangle's centre, so the dressing code finds the top edge at +height/2 and the left
// edge at -width/2 in local coordinates. Trigger state, tag and sprite are left to the caller; an
// unnamed map object becomes "Piece".
GameObject& Solid(engine::Scene& scene, GameObject& root, const std::string& name, const engine::Rect& rect,
                  int layer) {
  GameObject& piece = scene.CreateGameObject(name.empty() ? "Piece" : name, &root.transform());
  piece.SetLayer(layer);
  piece.transform().SetPosition(rect.center());
  piece.AddComponent<engine::BoxCollider2D>(Vec2{rect.width, rect.height});
  return piece;
}

// Makes one child with an empty sprite renderer; the picture is set later, by the caller or by a
// theme component. The position is local to the parent's centre, not a world position.
engine::SpriteRenderer& Tile(engine::Scene& scene, GameObject& parent, const std::string& name, Vec2 localTopLeft,
                             Vec2 scale, int order) {
  GameObject& tile = scene.CreateGameObject(name, &parent.transform());
  tile.transform().SetLocalPosition(localTopLeft);
  tile.transform().SetLocalScale(scale);
  auto& sprite = tile.AddComponent<engine::SpriteRenderer>();
  sprite.sortingOrder = order;
  return sprite;
}

// Left cap, centre tiles one unit each (the last one stretched to fit), right cap; all hang
// from the top edge.
void DressPlatform(engine::Scene& scene, GameObject& piece, const engine::Rect& rect) {
  // Worked example for a width of 4.5: left is -2.25, both caps are 1 wide and inner is 2.5.
  // Centre tiles of width 1, 1 and 0.5 start at -1.25, -0.25 and 0.75, and the last one ends at
  // 1.25, where the right cap begins.
  const float top = rect.height * 0.5f;
  const float left = -rect.width * 0.5f;
  // Below two units the caps shrink to half the width each, so they never overlap. A piece 1.5
  // wide gets two caps of 0.75 and no centre tile, which leaves firstCenter null.
  const float capWidth = std::min(1.0f, rect.width * 0.5f);
  engine::SpriteRenderer& leftCap = Tile(scene, piece, "left", {left, top}, {capWidth, 1}, kPlatformOrder);
  engine::SpriteRenderer& rightCap =
      Tile(scene, piece, "right", {left + rect.width - capWidth, top}, {capWidth, 1}, kPlatformOrder);
  engine::SpriteRenderer* firstCenter = nullptr;
  const float inner = rect.width - 2 * capWidth;
  // The small tolerance keeps float rounding from adding a sliver of a tile when inner is a whole
  // number.
  for (float x = 0; x < inner - 1e-3f; x += 1.0f) {
    const float w = std::min(1.0f, inner - x);
    auto& center = Tile(scene, piece, "center", {left + capWidth + x, top}, {w, 1}, kPlatformOrder);
    if (firstCenter == nullptr) firstCenter = &center;
  }
  // StairThema receives pointers to the caps and the first centre only. It finds the other centre
  // tiles by the child name "center", so that name must stay the same in both places.
  piece.AddComponent<StairThema>(leftCap, firstCenter, rightCap);
}

// Lays one row of unit tiles along the floor's top edge and five rows of ground pictures beneath
// it. Only the drawing is widened by the side margins; the collider made by Solid keeps the map's
// own width.
void DressFloor(engine::Scene& scene, GameObject& floor, const engine::Rect& rect, const std::string& themeDir) {
  const float top = rect.height * 0.5f;
  // The view reaches past the walls at the map's sides; the dressing goes as far, so no
  // backdrop shows under the floor's ends.
  const float width = rect.width + 2 * MainCamera::kSideMargin;
  const float left = -rect.width * 0.5f - MainCamera::kSideMargin;
  // The walking surface in the theme's tile, and the theme's ground below it down past the
  // camera's lower limit.
  engine::SpriteRenderer* firstTile = nullptr;
  // Tiles run from the widened left edge, and the last one is narrowed to whatever width remains.
  for (float x = 0; x < width - 1e-3f; x += 1.0f) {
    auto& tile = Tile(scene, floor, "bottom", {left + x, top}, {std::min(1.0f, width - x), 1.0f}, kPlatformOrder);
    if (firstTile == nullptr) firstTile = &tile;
  }
  // The camera sinks below the floor by the controls' band (most at the widest zoom), so the
  // ground goes down about nine units, row under row with no gap for the backdrop to show in.
  constexpr float kGroundWidth = 4.0f;   // the 256 px ground picture at 64 px a unit
  // Row 0 starts 0.45 below the top edge and row 4 starts 7.45 below it, so with 1.75 of painted
  // height the ground ends about 9.2 units down. Changing the pitch or the row count moves that
  // limit.
  constexpr float kGroundPitch = 1.75f;  // its painted height (about 114 of its 132 px), rows just touching
  constexpr int kGroundRows = 5;
  for (int row = 0; row < kGroundRows; ++row) {
    for (float x = 0; x < width - 1e-3f; x += kGroundWidth) {
      // The last picture in a row is squeezed rather than cut: for a width of 10 the pictures
      // start at 0, 4 and 8, and the third is scaled by 0.5. One order below the platform tiles,
      // the ground stays behind the walking surface it overlaps.
      auto& ground = Tile(scene, floor, "ground", {left + x, top - 0.45f - kGroundPitch * static_cast<float>(row)},
                          {std::min(1.0f, (width - x) / kGroundWidth), 1.0f}, kPlatformOrder - 1);
      engine::Sprite sprite;
      sprite.texture = themeDir + "floor";
      sprite.pixelsPerUnit = 64.0f;
      // Pivot at the top left, so the picture hangs down and to the right from the position given
      // to Tile.
      sprite.pivot = {0.0f, 1.0f};
      ground.SetSprite(sprite);
      // Deeper rows recede, so only the top one reads as the ground's edge.
      if (row > 0) ground.color = engine::Color{0.55f, 0.55f, 0.6f, 1};
    }
  }
  floor.AddComponent<BottomThema>(firstTile);
}

// Map objects with "spawn" set are platforms monsters appear on.
void MarkSpawn(GameObject& piece, const MapObject& object) {
  // The offset defaults apply when the layout omits them. CheckStageMap assumes the same 2.0 for
  // xOffset, so the two must change together.
  if (!object.properties.GetBool("spawn")) return;
  piece.AddComponent<EnemySpawnPlatform>(static_cast<float>(object.properties.GetNumber("xOffset", 2.0)),
                                         static_cast<float>(object.properties.GetNumber("yOffset", 1.0)));
}

}  // namespace

// Builds in passes by object type; the layer an object lies in does not matter here, and types
// without a pass are ignored. The caller receives the root, which owns every piece as a child or
// grandchild.
GameObject& StageMapTemplates::BuildGround(engine::Scene& scene, engine::Transform* parent, const TiledMap& map,
                                           const std::string& name, const std::string& themePath) {
  engine::Scene::BuildScope scope(scene);
  GameObject& root = scene.CreateGameObject(name, parent);
  const float width = static_cast<float>(map.WorldWidth());

  GameObject& backdrop = scene.CreateGameObject("BackGround", &root.transform());
  // Centred on the map horizontally, at world y 0, which is the map's bottom edge.
  backdrop.transform().SetPosition({width * 0.5f, 0.0f});
  auto& backSprite = backdrop.AddComponent<engine::SpriteRenderer>();
  backSprite.sortingOrder = kBackdropOrder;
  backdrop.AddComponent<MapThema>(backSprite, width * 0.5f);
  // The theme's nearer layers over the far one, for depth.
  const std::string themeDir = (themePath.empty() ? MapThemaInfo::Current(scene.engine().resources())
                                                  : MapThemaInfo::Load(scene.engine().resources(), themePath))
                                   .imageDir;
  // Both layers are children of the backdrop, so they share its position and follow it when it
  // moves.
  for (const char* layer : {"bg_mid", "bg_near"}) {
    GameObject& piece = scene.CreateGameObject(layer, &backdrop.transform());
    piece.transform().SetLocalPosition({0, 0});
    // Starts from a copy of the far layer's sprite, then replaces its texture, scale and pivot.
    engine::Sprite sprite = backSprite.sprite();
    sprite.texture = themeDir + layer;
    // At this scale 1024 pixels of the picture span 48 world units.
    sprite.pixelsPerUnit = 1024.0f / 48.0f;
    sprite.pivot = {0.5f, 0.0f};
    // The fourth character tells the names apart: "bg_mid" gets order -99 and "bg_near" gets -98,
    // both in front of the far layer at -100.
    piece.AddComponent<engine::SpriteRenderer>(sprite).sortingOrder = kBackdropOrder + (layer[3] == 'm' ? 1 : 2);
  }

  for (const MapObject* object : map.ObjectsOfType("Floor")) {
    const engine::Rect rect = ToRect(map.ToWorldRect(*object));
    // A floor takes the shared constant as its name, whatever the layout calls the object.
    GameObject& floor = Solid(scene, root, std::string(CommonString::BottomBlock), rect, LayerMasks::PlatformLayer);
    floor.SetTag(std::string(Tags::Platform));
    DressFloor(scene, floor, rect, themeDir);
    MarkSpawn(floor, *object);
  }
  // Stairs are built exactly like platforms: same layer, tag and tiles. The type serves only as
  // the name of an unnamed piece.
  for (const char* type : {"Platform", "Stair"}) {
    for (const MapObject* object : map.ObjectsOfType(type)) {
      const engine::Rect rect = ToRect(map.ToWorldRect(*object));
      GameObject& piece =
          Solid(scene, root, object->name.empty() ? type : object->name, rect, LayerMasks::PlatformLayer);
      piece.SetTag(std::string(Tags::Platform));
      DressPlatform(scene, piece, rect);
      MarkSpawn(piece, *object);
    }
  }
  for (const MapObject* object : map.ObjectsOfType("Wall")) {
    Solid(scene, root, object->name, ToRect(map.ToWorldRect(*object)), LayerMasks::PlatformLayer).SetTag("Wall");
  }
  // Turning walls have their own physics layer and no sprite, so they stay invisible and can be
  // told apart from the walls that share the platform layer.
  for (const MapObject* object : map.ObjectsOfType("EnemyWall")) {
    Solid(scene, root, "EnemyWall", ToRect(map.ToWorldRect(*object)), LayerMasks::EnemyWallLayer);
  }
  const std::string portalSprite = themeDir + "portal";
  for (const MapObject* object : map.ObjectsOfType("Portal")) {
    const engine::Rect rect = ToRect(map.ToWorldRect(*object));
    GameObject& portal = Solid(scene, root, object->name, rect, FieldLayers::PortalLayer);
    // As a trigger the box reports overlaps without blocking movement, which the Portal
    // component's trigger callbacks depend on.
    portal.GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    // A layout without the property yields false, which makes the portal lead to the previous map.
    portal.AddComponent<Portal>(object->properties.GetBool("isNextPortal"));
    engine::Sprite sprite;
    sprite.texture = portalSprite;
    // Scales the picture so that 220 of its pixels cover the object's height: a height of 4 gives
    // 55 pixels per unit.
    sprite.pixelsPerUnit = 220.0f / rect.height;
    portal.AddComponent<engine::SpriteRenderer>(sprite).sortingOrder = kPortalOrder;
  }
  // The raid's entrance: the field shell gives it its board, so the ground stays free of modes.
  for (const MapObject* object : map.ObjectsOfType("BossContentsPortal")) {
    const engine::Rect rect = ToRect(map.ToWorldRect(*object));
    GameObject& portal = Solid(scene, root, "BossContentsPortal", rect, FieldLayers::PortalLayer);
    portal.GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    engine::Sprite sprite;
    sprite.texture = portalSprite;
    sprite.pixelsPerUnit = 220.0f / rect.height;
    auto& renderer = portal.AddComponent<engine::SpriteRenderer>(sprite);
    renderer.sortingOrder = kPortalOrder;
    // Blood red, so it does not read as the way to the next map.
    renderer.color = engine::Color{1.0f, 0.45f, 0.45f, 1.0f};
  }
  return root;
}

// Converts the polygon's points in their stored order. With fewer than three points there is no
// area, so the map's rectangle replaces them.
std::vector<engine::Vec2> StageMapTemplates::CameraBounds(const TiledMap& map) {
  std::vector<engine::Vec2> out;
  if (const MapObject* bounds = map.FindObject("CameraBounds")) {
    for (const MapPoint& p : map.ToWorldPolygon(*bounds))
      out.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
  }
  const float width = static_cast<float>(map.WorldWidth());
  const float height = static_cast<float>(map.WorldHeight());
  if (out.size() < 3) out = {{0, 0}, {width, 0}, {width, height}, {0, height}};
  return out;
}

// The empty theme path makes BuildGround look up the current theme at each build, not at
// registration. A missing "min" or "max" marker leaves that field as Definition initialises it.
GameObject& StageMapTemplates::Build(engine::Scene& scene, engine::Transform* parent, const TiledMap& map,
                                     const std::string& name) {
  engine::Scene::BuildScope scope(scene);
  GameObject& root = BuildGround(scene, parent, map, name, "");
  MapInfo::Definition definition;
  if (const MapObject* min = map.FindObject("min")) {
    const MapPoint p = map.ToWorldPoint(*min);
    definition.min = {static_cast<float>(p.x), static_cast<float>(p.y)};
  }
  if (const MapObject* max = map.FindObject("max")) {
    const MapPoint p = map.ToWorldPoint(*max);
    definition.max = {static_cast<float>(p.x), static_cast<float>(p.y)};
  }
  definition.cameracollider = CameraBounds(map);
  root.AddComponent<MapInfo>(std::move(definition));
  return root;
}

void StageMapTemplates::Register(engine::Resources& resources) {
  // Gaps in the numbering are allowed: an absent layout is skipped silently, while one that fails
  // to parse is logged and the loop goes on with the rest.
  for (int preset = 0; preset < 64; ++preset) {
    const std::string path = "StageMap/" + std::to_string(preset);
    auto text = resources.ReadText("maps/" + path, {".json"});
    if (!text) continue;
    // Shared ownership keeps the parsed map alive inside the template closure after the loop ends,
    // so instantiating it again needs no second parse.
    auto map = std::make_shared<TiledMap>();
    std::string error;
    if (!TiledMapLoader::Parse(*text, *map, error)) {
      engine::Log::Error("{}: {}", path, error);
      continue;
    }
    resources.RegisterTemplate(path, [map, path](engine::Scene& scene, engine::Transform* parent) -> GameObject& {
      return Build(scene, parent, *map, path);
    });
  }
}

}  // namespace mageborn
