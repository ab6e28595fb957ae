/*
 * Checks parsed maps and theme texts against the rules the game's layouts must meet. The helpers
 * append a message to a shared list and carry on, so one run reports as many problems as possible.
 * CheckStageMap and CheckContentsMap both start from CheckCommon's list and add the rules of their
 * own kind of map. CheckThema works apart from them, directly on JSON text.
 */
#include "game/data/maps/MapConventions.h"

#include <nlohmann/json.hpp>

namespace mageborn {

namespace {

// A layer with the right name but another type, such as a tile layer, counts as missing too.
void RequireLayer(const TiledMap& map, const char* name, std::vector<std::string>& problems) {
  const MapLayer* layer = map.FindLayer(name);
  if (layer == nullptr || layer->type != "objectgroup") {
    problems.push_back(std::string("object layer \"") + name + "\" is missing");
  }
}

// Returns null after recording the problem, so a caller can skip comparisons that need the point.
// Only the first object with the name is considered; if that one is not a point, the check fails.
const MapObject* RequirePoint(const TiledMap& map, const char* name, std::vector<std::string>& problems) {
  const MapObject* object = map.FindObject(name);
  if (object == nullptr || !object->point) {
    problems.push_back(std::string("point \"") + name + "\" is missing");
    return nullptr;
  }
  return object;
}

// Counts across all layers, so an object placed in an unexpected layer still satisfies the
// minimum.
void RequireCount(const TiledMap& map, const char* type, std::size_t least, std::vector<std::string>& problems) {
  const auto count = map.ObjectsOfType(type).size();
  if (count < least) {
    problems.push_back(std::string("needs at least ") + std::to_string(least) + " object(s) of type \"" + type +
                       "\", has " + std::to_string(count));
  }
}

// What every map has: grid, floor, walls, camera limit and the open-area markers.
std::vector<std::string> CheckCommon(const TiledMap& map) {
  std::vector<std::string> problems;
  if (map.orientation != "orthogonal") {
    problems.push_back("orientation must be \"orthogonal\"");
  }
  if (map.tilewidth <= 0 || map.tilewidth != map.tileheight || map.width <= 0 || map.height <= 0) {
    problems.push_back("tiles must be square and the map non-empty");
    // Stops here because the checks below rely on the grid: without a valid tile size, world
    // positions would be meaningless and cause misleading follow-up messages.
    return problems;
  }
  for (const char* layer : {"Platforms", "Walls", "Markers", "Camera"}) {
    RequireLayer(map, layer, problems);
  }
  const MapObject* floor = map.FindObject("BottomBlock");
  if (floor == nullptr || floor->type != "Floor" || floor->width <= 0 || floor->height <= 0) {
    problems.push_back("the floor \"BottomBlock\" (type \"Floor\", a rectangle) is missing");
  }
  RequireCount(map, "Wall", 2, problems);

  const MapObject* camera = map.FindObject("CameraBounds");
  if (camera == nullptr || camera->polygon.size() < 3) {
    problems.push_back("polygon \"CameraBounds\" with at least 3 points is missing");
  }
  const MapObject* min = RequirePoint(map, "min", problems);
  const MapObject* max = RequirePoint(map, "max", problems);
  if (min != nullptr && max != nullptr) {
    const MapPoint a = map.ToWorldPoint(*min);
    const MapPoint b = map.ToWorldPoint(*max);
    // Compared in world units, where y points up. In a map 20 tiles high with 64-pixel tiles, a
    // "min" at pixel (128, 1152) becomes (2, 2) and a "max" at (1280, 128) becomes (20, 18), which
    // passes although the pixel y of "min" is larger.
    if (!(a.x < b.x && a.y < b.y)) {
      problems.push_back("marker \"min\" must lie left of and below \"max\"");
    }
  }
  for (const auto* object : map.ObjectsOfType("Platform")) {
    if (object->width <= 0 || object->height <= 0) {
      problems.push_back("platform " + std::to_string(object->id) + " has no box extents");
    }
  }
  return problems;
}

}  // namespace

// Still runs after CheckCommon has given up on a bad grid, so the steps below have to cope with a
// tile size of zero.
std::vector<std::string> MapConventions::CheckStageMap(const TiledMap& map) {
  std::vector<std::string> problems = CheckCommon(map);
  RequireLayer(map, "Portals", problems);
  RequireCount(map, "Platform", 1, problems);
  RequireCount(map, "Stair", 1, problems);
  RequireCount(map, "EnemyWall", 2, problems);

  int spawnCount = 0;
  for (const auto& layer : map.layers) {
    for (const auto& object : layer.objects) {
      if (!object.properties.GetBool("spawn")) {
        continue;
      }
      ++spawnCount;
      const double xOffset = object.properties.GetNumber("xOffset", 2.0);
      // The width in tiles must exceed both side offsets together, or no room is left between
      // them. A 256-pixel platform with 64-pixel tiles is 4 wide and fails with the default offset
      // of 2.0; at 320 pixels it is 5 wide and passes. The tile size test prevents a division by
      // zero.
      if (map.tilewidth > 0 && object.width / map.tilewidth <= 2 * xOffset) {
        problems.push_back("spawn platform " + std::to_string(object.id) + " is not wider than twice its xOffset");
      }
    }
  }
  if (spawnCount == 0) {
    problems.push_back("no spawn platform (an object with the property spawn = true)");
  }

  int next = 0;
  int previous = 0;
  for (const auto* portal : map.ObjectsOfType("Portal")) {
    // Presence is tested first because GetBool returns false for an absent property, which would
    // count the portal as a previous-map one.
    if (!portal->properties.Has("isNextPortal")) {
      problems.push_back("portal " + std::to_string(portal->id) + " lacks the property isNextPortal");
    } else if (portal->properties.GetBool("isNextPortal")) {
      ++next;
    } else {
      ++previous;
    }
  }
  // A portal without the property adds to neither count, so it usually causes this message as well
  // as its own.
  if (next != 1 || previous != 1) {
    problems.push_back("needs exactly one next-map and one previous-map portal, has " + std::to_string(next) + " and " +
                       std::to_string(previous));
  }
  return problems;
}

std::vector<std::string> MapConventions::CheckContentsMap(const TiledMap& map, const std::string& mode) {
  std::vector<std::string> problems = CheckCommon(map);
  RequirePoint(map, "PlayerStart", problems);
  // A missing or non-numeric playTime reads as 0 and is reported the same way as a negative one.
  if (map.properties.GetNumber("playTime", 0.0) <= 0.0) {
    problems.push_back("map property playTime (seconds, above 0) is missing");
  }
  if (mode == "BonusDefense") {
    RequireCount(map, "SpawnPointLeft", 1, problems);
    RequireCount(map, "SpawnPointRight", 1, problems);
    RequireCount(map, "DefenseWall", 1, problems);
  } else if (mode == "SingleRaid") {
    RequirePoint(map, "BossSpawn", problems);
    RequirePoint(map, "AttackStripMin", problems);
    RequirePoint(map, "AttackStripMax", problems);
    RequireCount(map, "Attack2SpawnPos", 1, problems);
    RequireCount(map, "AlarmHitSpawnPos", 1, problems);
    RequireCount(map, "ContentsPortal", 1, problems);
  } else if (mode == "InfiniteTower") {
    RequirePoint(map, "EnemySpawnPos", problems);
  } else {
    // An unknown mode is reported as a problem of its own, next to those of the common checks.
    problems.push_back("unknown mode \"" + mode + "\"");
  }
  return problems;
}

std::vector<std::string> MapConventions::CheckThema(std::string_view text) {
  std::vector<std::string> problems;
  // With exceptions turned off, a syntax error gives a discarded value instead of a throw.
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    return {"not valid JSON"};
  }
  for (const char* key : {"name", "backGround", "leftTile", "centerTile", "rightTile", "music"}) {
    // The order of the tests matters: indexing a const JSON object needs an existing key, and
    // reading a string from another type would throw.
    if (!doc.contains(key) || !doc[key].is_string() || doc[key].get<std::string>().empty()) {
      problems.push_back(std::string("text \"") + key + "\" is missing");
    }
  }
  if (!doc.contains("palette") || !doc["palette"].is_object()) {
    problems.push_back("object \"palette\" is missing");
  }
  return problems;
}

}  // namespace mageborn
