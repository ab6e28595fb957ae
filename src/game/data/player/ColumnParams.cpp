/*
 * Keeps the columns of one row write in a small list searched from the front, and turns them into
 * JSON text. Add keeps column names unique, which lets ToJson assign each name once.
 */
#include "game/data/player/ColumnParams.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace mageborn {

void ColumnParams::Add(const std::string& column, Value value) {
  for (auto& [name, v] : items_) {
    if (name == column) {
      // A replaced column keeps its place in the list.
      v = std::move(value);
      return;
    }
  }
  items_.emplace_back(column, std::move(value));
}

bool ColumnParams::Has(const std::string& column) const { return Find(column) != nullptr; }

const ColumnParams::Value* ColumnParams::Find(const std::string& column) const {
  for (const auto& [name, v] : items_) {
    if (name == column) return &v;
  }
  return nullptr;
}

namespace {

nlohmann::json ToJsonValue(const ColumnParams::Value& value) {
  struct Visitor {
    nlohmann::json operator()(std::int64_t v) const { return v; }
    nlohmann::json operator()(double v) const { return v; }
    nlohmann::json operator()(float v) const {
      char buf[32];
      // The text has no terminating zero, so its end is taken from res.ptr when it is read back as
      // a double.
      auto res = std::to_chars(buf, buf + sizeof buf, v);
      double shortest = 0;
      std::from_chars(buf, res.ptr, shortest);
      return shortest;
    }
    nlohmann::json operator()(const std::string& v) const { return v; }
    nlohmann::json operator()(const std::vector<int>& v) const { return v; }
  };
  return std::visit(Visitor{}, value);
}

}  // namespace

std::string ColumnParams::ToJson() const {
  // Starts as an object so that an empty set gives {} and not null.
  nlohmann::json obj = nlohmann::json::object();
  for (const auto& [name, v] : items_) obj[name] = ToJsonValue(v);
  return obj.dump();
}

}  // namespace mageborn
