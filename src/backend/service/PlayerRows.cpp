/*
 * Turns stored rows of typed JSON into plain lookups by table and column. The constructor does all
 * the parsing once and sorts each column into numbers, texts or number lists; the getters then
 * only search those maps and return copies. Values of another shape are dropped silently, so a
 * reader sees them as missing.
 */
#include "backend/service/PlayerRows.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace mageborn::backend {

namespace {

// A typed number ({"N": "12.5"}), finite and written whole.
std::optional<double> TypedNumber(const nlohmann::json& value) {
  if (!value.is_object()) return std::nullopt;
  auto n = value.find("N");
  if (n == value.end() || !n->is_string()) return std::nullopt;
  const std::string& text = n->get_ref<const std::string&>();
  char* end = nullptr;
  double number = std::strtod(text.c_str(), &end);
  // Refuses empty text, trailing characters as in "12x", and values such as "inf" or "nan".
  if (end == text.c_str() || *end != '\0' || !std::isfinite(number)) return std::nullopt;
  return number;
}

template <class V>
std::optional<V> Lookup(const std::map<std::string, V>& columns, const std::string& column) {
  auto c = columns.find(column);
  if (c == columns.end()) return std::nullopt;
  return c->second;
}

}  // namespace

PlayerRows::PlayerRows(const std::vector<std::pair<std::string, std::string>>& rows) {
  for (const auto& [table, data] : rows) {
    // Pairs come oldest first, so the first row of a table wins and later ones are ignored.
    if (tables_.contains(table)) continue;
    // The entry is made before parsing, so HasTable is true even for a row that turns out
    // unreadable, and no later row replaces it.
    Columns& columns = tables_[table];
    // With exceptions off, bad JSON gives a discarded value, which the object check below skips.
    nlohmann::json row = nlohmann::json::parse(data, nullptr, false);
    if (!row.is_object()) continue;
    for (auto& [name, value] : row.items()) {
      if (auto number = TypedNumber(value)) {
        columns.numbers[name] = *number;
        continue;
      }
      if (!value.is_object()) continue;
      if (auto s = value.find("S"); s != value.end() && s->is_string()) {
        columns.texts[name] = s->get<std::string>();
      } else if (auto l = value.find("L"); l != value.end() && l->is_array()) {
        std::vector<double> list;
        for (const auto& entry : *l) {
          auto number = TypedNumber(entry);
          if (!number) break;
          list.push_back(*number);
        }
        // A bad entry ends the loop early and leaves the list short: if the second of three fails,
        // 1 != 3 and the whole column is dropped. An empty array is kept as an empty list.
        if (list.size() == l->size()) columns.lists[name] = std::move(list);
      }
    }
  }
}

std::optional<double> PlayerRows::Number(const std::string& table, const std::string& column) const {
  auto t = tables_.find(table);
  return t == tables_.end() ? std::nullopt : Lookup(t->second.numbers, column);
}

std::optional<std::string> PlayerRows::Text(const std::string& table, const std::string& column) const {
  auto t = tables_.find(table);
  return t == tables_.end() ? std::nullopt : Lookup(t->second.texts, column);
}

std::optional<std::vector<double>> PlayerRows::Numbers(const std::string& table, const std::string& column) const {
  auto t = tables_.find(table);
  return t == tables_.end() ? std::nullopt : Lookup(t->second.lists, column);
}

}  // namespace mageborn::backend
