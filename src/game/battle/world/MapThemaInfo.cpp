/*
 * Reads a map theme's JSON into sprites ready to draw and keeps the result for the rest of the
 * run. Current picks the path and hands it to Load, which returns the cached theme or reads the
 * file, passing each picture name through ThemeImage and TileSprite to get a texture path and its
 * scale and pivot.
 */
#include "game/battle/world/MapThemaInfo.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/modes/GameManager.h"

namespace mageborn {

namespace {
engine::Sprite TileSprite(const std::string& path, float pixelsPerUnit, engine::Vec2 pivot) {
  engine::Sprite sprite;
  sprite.texture = "images/theme/" + path;
  sprite.pixelsPerUnit = pixelsPerUnit;
  sprite.pivot = pivot;
  return sprite;
}

// "MapThema/0/tile_left" names the picture images/theme/0/tile_left; the backdrop is drawn with
// the theme's far layer.
std::string ThemeImage(const nlohmann::json& doc, const char* key) {
  // A missing key gives an empty string; a value of another type throws, and Load catches it.
  std::string value = doc.value(key, std::string());
  const std::string prefix = "MapThema/";
  if (value.rfind(prefix, 0) == 0) value = value.substr(prefix.size());
  const std::string background = "/background";
  // Only a trailing "/background" is swapped: "MapThema/0/background" has become "0/background" by
  // now and ends as "0/bg_far".
  if (value.size() > background.size() &&
      value.compare(value.size() - background.size(), background.size(), background) == 0) {
    value = value.substr(0, value.size() - background.size()) + "/bg_far";
  }
  return value;
}
}  // namespace

const MapThemaInfo& MapThemaInfo::Load(const engine::Resources& resources, const std::string& path) {
  // Returned references stay valid as the cache grows, since inserting into a std::map does not
  // move its entries.
  static std::map<std::string, MapThemaInfo> cache;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  MapThemaInfo info;
  if (auto text = resources.ReadText("maps/" + path, {".json"})) {
    try {
      const nlohmann::json doc = nlohmann::json::parse(*text);
      info.name = doc.value("name", std::string());
      info.music = doc.value("music", std::string());
      // Tiles are 128 px to the unit and hang from the platform's top edge; the backdrop is
      // scaled by its scenery piece to cover the map.
      info.backGround = TileSprite(ThemeImage(doc, "backGround"), 1024.0f / 48.0f, {0.5f, 0.0f});
      info.leftTile = TileSprite(ThemeImage(doc, "leftTile"), 128.0f, {0.0f, 1.0f});
      info.centerTile = TileSprite(ThemeImage(doc, "centerTile"), 128.0f, {0.0f, 1.0f});
      info.rightTile = TileSprite(ThemeImage(doc, "rightTile"), 128.0f, {0.0f, 1.0f});
      // "images/theme/0/bg_far" is cut after its last slash, giving "images/theme/0/".
      const std::string far = info.backGround.texture;
      info.imageDir = far.substr(0, far.find_last_of('/') + 1);
    } catch (const nlohmann::json::exception& e) {
      engine::Log::Warning("theme {} is not readable: {}", path, e.what());
    }
  } else {
    engine::Log::Warning("theme {} not found", path);
  }
  // Stored even when the read failed, so a bad path is warned about once and not read again.
  return cache.emplace(path, std::move(info)).first->second;
}

const MapThemaInfo& MapThemaInfo::Current(const engine::Resources& resources) {
  // With no game manager, theme 0 is used, read from "maps/MapThema/0.json".
  const std::string path = GameManager::IsInstance() ? GameManager::Instance().MapThemaInfo : std::string("MapThema/0");
  return Load(resources, path);
}

}  // namespace mageborn
