#include "backend/service/PlayerRows.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace mageborn::backend {

PlayerRows::PlayerRows(const std::vector<std::pair<std::string, std::string>>& rows) {
  for (const auto& [table, data] : rows) {
    if (numbers_.contains(table)) continue;
    auto& columns = numbers_[table];
    nlohmann::json row = nlohmann::json::parse(data, nullptr, false);
    if (!row.is_object()) continue;
    for (auto& [name, value] : row.items()) {
      if (!value.is_object()) continue;
      auto n = value.find("N");
      if (n == value.end() || !n->is_string()) continue;
      const std::string& text = n->get_ref<const std::string&>();
      char* end = nullptr;
      double number = std::strtod(text.c_str(), &end);
      if (end != text.c_str() && *end == '\0' && std::isfinite(number)) columns[name] = number;
    }
  }
}

std::optional<double> PlayerRows::Number(const std::string& table, const std::string& column) const {
  auto t = numbers_.find(table);
  if (t == numbers_.end()) return std::nullopt;
  auto c = t->second.find(column);
  if (c == t->second.end()) return std::nullopt;
  return c->second;
}

}  // namespace mageborn::backend
