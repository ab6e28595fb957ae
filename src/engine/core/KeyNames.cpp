/*
 * Finds a key by trying a table of words first, then single letters and digits, then function
 * keys. All but the words are computed as offsets, so A to Z, Num0 to Num9 and F1 to F12 must each
 * stay consecutive in the Key enum.
 */
#include "engine/core/KeyNames.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace mageborn::engine {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters because std::tolower is undefined for negative char values.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

constexpr std::array<std::pair<std::string_view, Key>, 19> kNamed = {{
    {"escape", Key::Escape},       {"esc", Key::Escape},    {"back", Key::Escape},
    {"return", Key::Return},       {"enter", Key::Return},  {"space", Key::Space},
    {"backspace", Key::Backspace}, {"delete", Key::Delete}, {"tab", Key::Tab},
    {"left", Key::Left},           {"right", Key::Right},   {"up", Key::Up},
    {"down", Key::Down},           {"home", Key::Home},     {"end", Key::End},
    {"shift", Key::LeftShift},     {"ctrl", Key::LeftCtrl}, {"leftshift", Key::LeftShift},
    {"leftctrl", Key::LeftCtrl},
}};

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
  const std::string n = Lower(name);
  for (const auto& [text, key] : kNamed) {
    if (n == text) return key;
  }
  if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (n[0] - 'a'));
  if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') return static_cast<Key>(static_cast<int>(Key::Num0) + (n[0] - '0'));
  // A lone "f" has already matched as a letter. "f12" builds 1, then 12, giving F1 + 11; "f0" and
  // "f13" are read as numbers but fail the range test.
  if (n.size() >= 2 && n.size() <= 3 && n[0] == 'f') {
    int number = 0;
    for (size_t i = 1; i < n.size(); ++i) {
      if (n[i] < '0' || n[i] > '9') return std::nullopt;
      number = number * 10 + (n[i] - '0');
    }
    if (number >= 1 && number <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + number - 1);
  }
  return std::nullopt;
}

}  // namespace mageborn::engine
