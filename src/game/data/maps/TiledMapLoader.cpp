/*
 * Reads the editor's JSON into a TiledMap. Load fetches the file's text and hands it to Parse,
 * which fills the map's header fields and walks its layers, using ReadObject and ReadProperties
 * for the nested parts. Absent fields take defaults, whereas fields of the wrong JSON type throw
 * inside the helpers and are turned into an error text by Parse.
 */
#include "game/data/maps/TiledMapLoader.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace mageborn {

namespace {

using nlohmann::json;

MapProperties ReadProperties(const json& owner) {
  MapProperties properties;
  if (!owner.contains("properties") || !owner["properties"].is_array()) {
    return properties;
  }
  for (const auto& p : owner["properties"]) {
    if (!p.is_object() || !p.contains("name") || !p.contains("value")) {
      continue;
    }
    const auto& value = p["value"];
    // Strings are stored without quotes and other values as their JSON text, so true becomes
    // "true" and 2.5 becomes "2.5", the forms GetBool and GetNumber read back.
    properties.values[p["name"].get<std::string>()] = value.is_string() ? value.get<std::string>() : value.dump();
  }
  return properties;
}

// Has no error handling of its own: value() returns the default for an absent key but throws on a
// mismatched type, and Parse catches that.
MapObject ReadObject(const json& o) {
  MapObject object;
  object.id = o.value("id", 0);
  object.name = o.value("name", std::string());
  object.type = o.value("type", std::string());
  if (object.type.empty()) {
    object.type = o.value("class", std::string());
  }
  object.x = o.value("x", 0.0);
  object.y = o.value("y", 0.0);
  object.width = o.value("width", 0.0);
  object.height = o.value("height", 0.0);
  object.point = o.value("point", false);
  if (o.contains("polygon") && o["polygon"].is_array()) {
    for (const auto& p : o["polygon"]) {
      object.polygon.push_back({p.value("x", 0.0), p.value("y", 0.0)});
    }
  }
  object.properties = ReadProperties(o);
  return object;
}

}  // namespace

bool TiledMapLoader::Load(const std::filesystem::path& file, TiledMap& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "missing file";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), out, error);
}

bool TiledMapLoader::Parse(std::string_view text, TiledMap& out, std::string& error) {
  // Cleared first, so nothing from an earlier map survives. After a failure the map may be partly
  // filled; use it only when the result is true.
  out = {};
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "not valid JSON";
    return false;
  }
  // Syntax errors were handled above without exceptions; this block catches the type mismatches
  // found while reading fields.
  try {
    if (doc.value("type", std::string()) != "map") {
      error = "not a map file (its \"type\" is not \"map\")";
      return false;
    }
    out.orientation = doc.value("orientation", std::string());
    out.width = doc.value("width", 0);
    out.height = doc.value("height", 0);
    out.tilewidth = doc.value("tilewidth", 0);
    out.tileheight = doc.value("tileheight", 0);
    out.properties = ReadProperties(doc);
    if (doc.contains("layers") && doc["layers"].is_array()) {
      for (const auto& l : doc["layers"]) {
        MapLayer layer;
        layer.name = l.value("name", std::string());
        layer.type = l.value("type", std::string());
        layer.properties = ReadProperties(l);
        if (l.contains("objects") && l["objects"].is_array()) {
          for (const auto& o : l["objects"]) {
            layer.objects.push_back(ReadObject(o));
          }
        }
        out.layers.push_back(std::move(layer));
      }
    }
  } catch (const json::exception& e) {
    // A field of the wrong JSON type (say a string where a number belongs).
    error = std::string("malformed map: ") + e.what();
    return false;
  }
  return true;
}

}  // namespace mageborn
