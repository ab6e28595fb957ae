#include "backend/http/HttpWire.h"

#include <cctype>

#include <nlohmann/json.hpp>

namespace mageborn::backend::wire {

std::string BearerFrom(std::string_view v) {
  constexpr std::string_view kPrefix = "Bearer ";
  if (v.size() > kPrefix.size() && v.substr(0, kPrefix.size()) == kPrefix) return std::string(v.substr(kPrefix.size()));
  return {};
}

std::string QueryParam(std::string_view query, std::string_view name) {
  std::size_t pos = 0;
  while (pos <= query.size()) {
    std::size_t end = query.find('&', pos);
    std::string_view pair = query.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    if (pair.size() > name.size() && pair.substr(0, name.size()) == name && pair[name.size()] == '=') {
      return std::string(pair.substr(name.size() + 1));
    }
    if (end == std::string_view::npos) break;
    pos = end + 1;
  }
  return {};
}

// Paths arrive percent-encoded; the service sees them decoded, as the in-process transport
// hands them over. nullopt for a broken escape.
std::optional<std::string> DecodePath(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '%') {
      out += in[i];
      continue;
    }
    if (i + 2 >= in.size() || !std::isxdigit(static_cast<unsigned char>(in[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(in[i + 2]))) {
      return std::nullopt;
    }
    char c = static_cast<char>(std::stoi(std::string(in.substr(i + 1, 2)), nullptr, 16));
    if (c == '\0' || c == '/') return std::nullopt;
    out += c;
    i += 2;
  }
  return out;
}

// True when no secret is set, or `given` is it; compares in time independent of the contents.
bool SameSecret(std::string_view given, std::string_view secret) {
  if (secret.empty()) return true;
  if (given.size() != secret.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < secret.size(); ++i) diff |= static_cast<unsigned char>(given[i] ^ secret[i]);
  return diff == 0;
}

std::string ErrorBody(std::string_view code, std::string_view message) {
  return nlohmann::json{{"errorCode", code}, {"message", message}}.dump();
}

}  // namespace mageborn::backend::wire
