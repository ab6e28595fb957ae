/*
 * Answers lookups in a parsed map and converts its pixel coordinates to world units. Lookups scan
 * the layers in file order and return pointers into the map's own vectors, so the map must outlive
 * them and its layers must not change meanwhile. Conversions divide by the tile size and flip y,
 * because the editor counts down from the top.
 */
#include "game/data/maps/TiledMap.h"

#include <cstdlib>

namespace mageborn {

std::string MapProperties::GetString(const std::string& name, const std::string& fallback) const {
  auto it = values.find(name);
  return it == values.end() ? fallback : it->second;
}

double MapProperties::GetNumber(const std::string& name, double fallback) const {
  auto it = values.find(name);
  if (it == values.end()) {
    return fallback;
  }
  char* end = nullptr;
  const double value = std::strtod(it->second.c_str(), &end);
  // When strtod reads no digits, end stays at the start and the fallback is used. Trailing text is
  // ignored: "12px" gives 12.
  return end == it->second.c_str() ? fallback : value;
}

bool MapProperties::GetBool(const std::string& name, bool fallback) const {
  auto it = values.find(name);
  if (it == values.end()) {
    return fallback;
  }
  // The fallback covers only an absent property; a present value other than exactly "true" is
  // false.
  return it->second == "true";
}

const MapLayer* TiledMap::FindLayer(const std::string& name) const {
  for (const auto& layer : layers) {
    if (layer.name == name) {
      return &layer;
    }
  }
  return nullptr;
}

const MapObject* TiledMap::FindObject(const std::string& name) const {
  for (const auto& layer : layers) {
    for (const auto& object : layer.objects) {
      if (object.name == name) {
        return &object;
      }
    }
  }
  return nullptr;
}

std::vector<const MapObject*> TiledMap::ObjectsOfType(const std::string& type) const {
  std::vector<const MapObject*> found;
  for (const auto& layer : layers) {
    for (const auto& object : layer.objects) {
      if (object.type == type) {
        found.push_back(&object);
      }
    }
  }
  return found;
}

WorldRect TiledMap::ToWorldRect(const MapObject& object) const {
  // A tile size of zero leaves coordinates unscaled instead of dividing by zero.
  const double sx = tilewidth > 0 ? 1.0 / tilewidth : 1.0;
  const double sy = tileheight > 0 ? 1.0 / tileheight : 1.0;
  WorldRect rect;
  rect.left = object.x * sx;
  rect.right = (object.x + object.width) * sx;
  // With a height of 20 and 64-pixel tiles, an object at y 1152 that is 128 high gets top 2 and
  // bottom 0.
  rect.top = height - object.y * sy;
  rect.bottom = height - (object.y + object.height) * sy;
  return rect;
}

MapPoint TiledMap::ToWorldPoint(const MapObject& object) const {
  const double sx = tilewidth > 0 ? 1.0 / tilewidth : 1.0;
  const double sy = tileheight > 0 ? 1.0 / tileheight : 1.0;
  return {object.x * sx, height - object.y * sy};
}

std::vector<MapPoint> TiledMap::ToWorldPolygon(const MapObject& object) const {
  const double sx = tilewidth > 0 ? 1.0 / tilewidth : 1.0;
  const double sy = tileheight > 0 ? 1.0 / tileheight : 1.0;
  std::vector<MapPoint> points;
  for (const auto& p : object.polygon) {
    // Polygon points are offsets from the object, so its position is added before scaling and
    // flipping.
    points.push_back({(object.x + p.x) * sx, height - (object.y + p.y) * sy});
  }
  return points;
}

}  // namespace mageborn
