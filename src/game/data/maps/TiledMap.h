#pragma once

#include <map>
#include <string>
#include <vector>

namespace mageborn {

struct MapPoint {
  double x = 0.0;
  double y = 0.0;
};

// Rectangle in world units, y pointing up.
struct WorldRect {
  double left = 0.0;
  double bottom = 0.0;
  double right = 0.0;
  double top = 0.0;
};

// Custom properties keep their text form: numbers as written, booleans as "true"/"false".
struct MapProperties {
  std::map<std::string, std::string> values;

  bool Has(const std::string& name) const { return values.contains(name); }
  std::string GetString(const std::string& name, const std::string& fallback = {}) const;
  double GetNumber(const std::string& name, double fallback = 0.0) const;
  bool GetBool(const std::string& name, bool fallback = false) const;
};

// One object of an object layer, in the file's pixel coordinates (y down, as the editor stores it).
struct MapObject {
  int id = 0;
  std::string name;
  std::string type;  // the editor's "type" (older files) or "class" (newer files)
  double x = 0.0;
  double y = 0.0;
  double width = 0.0;
  double height = 0.0;
  bool point = false;
  std::vector<MapPoint> polygon;  // relative to (x, y); empty unless the object is a polygon
  MapProperties properties;
};

struct MapLayer {
  std::string name;
  std::string type;  // "objectgroup", "tilelayer", ...
  std::vector<MapObject> objects;
  MapProperties properties;
};

// A map layout as the editor saves it, plus the conversions to world units (1 unit = 1 metre).
struct TiledMap {
  std::string orientation;
  int width = 0;  // in tiles
  int height = 0;
  int tilewidth = 0;  // pixels per tile; one tile is one world unit
  int tileheight = 0;
  std::vector<MapLayer> layers;
  MapProperties properties;

  const MapLayer* FindLayer(const std::string& name) const;
  // First object with this name in any layer, or nullptr.
  const MapObject* FindObject(const std::string& name) const;
  std::vector<const MapObject*> ObjectsOfType(const std::string& type) const;

  double WorldWidth() const { return width; }
  double WorldHeight() const { return height; }
  WorldRect ToWorldRect(const MapObject& object) const;
  MapPoint ToWorldPoint(const MapObject& object) const;  // the object's (x, y), e.g. a point marker
  std::vector<MapPoint> ToWorldPolygon(const MapObject& object) const;
};

}  // namespace mageborn
