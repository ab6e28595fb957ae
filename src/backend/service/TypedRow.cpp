#include "backend/service/TypedRow.h"

#include <cmath>
#include <cstdio>

#include "backend/service/ApiError.h"

namespace mageborn::backend::typed_row {
namespace {
constexpr int kMaxDepth = 8;
constexpr size_t kMaxText = 16 * 1024;

bool Alnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
}  // namespace

std::string NumberText(double value) {
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e15) {
    return std::to_string(static_cast<long long>(value));
  }
  return nlohmann::json(value).dump();  // shortest text that reads back the same double
}

nlohmann::json FromPlain(const nlohmann::json& value, int depth) {
  using nlohmann::json;
  if (depth > kMaxDepth) throw ApiError(400, "InvalidValue", "value nested too deeply");
  switch (value.type()) {
    case json::value_t::string:
      if (value.get_ref<const std::string&>().size() > kMaxText) throw ApiError(400, "ValueTooLong", "text too long");
      return json{{"S", value}};
    case json::value_t::boolean:
      return json{{"BOOL", value}};
    case json::value_t::number_integer:
      return json{{"N", std::to_string(value.get<long long>())}};
    case json::value_t::number_unsigned:
      return json{{"N", std::to_string(value.get<unsigned long long>())}};
    case json::value_t::number_float: {
      double d = value.get<double>();
      if (!std::isfinite(d)) throw ApiError(400, "InvalidValue", "number out of range");
      return json{{"N", NumberText(d)}};
    }
    case json::value_t::object: {
      json out = json::object();
      for (auto& [k, v] : value.items()) {
        if (k.empty() || k.size() > 64) throw ApiError(400, "InvalidColumnName", "bad map key");
        out[k] = FromPlain(v, depth + 1);
      }
      return json{{"M", std::move(out)}};
    }
    case json::value_t::array: {
      json out = json::array();
      for (auto& v : value) out.push_back(FromPlain(v, depth + 1));
      return json{{"L", std::move(out)}};
    }
    default:
      throw ApiError(400, "InvalidValue", "null or unsupported value");
  }
}

bool ValidTableName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  if (!((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z'))) return false;
  for (char c : name) {
    if (!Alnum(c) && c != '_') return false;
  }
  return true;
}

bool ValidColumnName(const std::string& name) {
  if (name.empty() || name.size() > 64 || name == "inDate") return false;
  for (char c : name) {
    if (!Alnum(c) && c != '_' && c != '.' && c != '-') return false;
  }
  return true;
}

}  // namespace mageborn::backend::typed_row
