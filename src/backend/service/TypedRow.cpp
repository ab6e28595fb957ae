#include "backend/service/TypedRow.h"

#include <cmath>
#include <cstdio>

#include "backend/service/ApiError.h"

namespace mageborn::backend::typed_row {
namespace {
constexpr int kMaxDepth = 8;
constexpr size_t kMaxText = 16 * 1024;

bool Alnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// The library's own tree builder, shown each number's text: only there can an integer that
// lost its digits, or a literal that left the range of a double, be told apart.
class StrictNumbers : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
 public:
  using Base = nlohmann::detail::json_sax_dom_parser<nlohmann::json>;
  explicit StrictNumbers(nlohmann::json& out) : Base(out, false) {}
  bool badNumber = false;

  bool number_float(double value, const std::string& text) {
    bool integerLiteral = text.find_first_of(".eE") == std::string::npos;
    std::string_view mantissa = std::string_view(text).substr(0, text.find_first_of("eE"));
    bool underflow = value == 0 && mantissa.find_first_of("123456789") != std::string_view::npos;
    if (integerLiteral || underflow || !std::isfinite(value)) {
      badNumber = true;
      return false;
    }
    return Base::number_float(value, text);
  }
};
}  // namespace

std::optional<nlohmann::json> ParseBody(const std::string& text) {
  nlohmann::json out;
  StrictNumbers sax(out);
  bool ok = nlohmann::json::sax_parse(text, &sax, nlohmann::json::input_format_t::json, true);
  if (sax.badNumber) throw ApiError(400, "InvalidValue", "number out of range");
  if (!ok || !out.is_object()) return std::nullopt;
  return out;
}

std::string NumberText(double value) {
  // Every integral double below 2^63 prints as the integer it is, so a score and the integer
  // column it came from read the same.
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.2e18) {
    return std::to_string(static_cast<long long>(value));
  }
  return nlohmann::json(value).dump();  // shortest text that reads back the same double
}

nlohmann::json FromPlain(const nlohmann::json& value, int depth) {
  using nlohmann::json;
  if (depth > kMaxDepth) throw ApiError(400, "InvalidValue", "value nested too deeply");
  switch (value.type()) {
    case json::value_t::string: {
      const auto& text = value.get_ref<const std::string&>();
      if (text.size() > kMaxText) throw ApiError(400, "ValueTooLong", "text too long");
      // No store keeps a NUL inside a row (PostgreSQL's jsonb refuses it): refused on both alike.
      if (text.find('\0') != std::string::npos) throw ApiError(400, "InvalidValue", "text holds a NUL character");
      return json{{"S", value}};
    }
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
        if (k.empty() || k.size() > 64 || k.find('\0') != std::string::npos) {
          throw ApiError(400, "InvalidColumnName", "bad map key");
        }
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
