/*
 * Turns one mail element of the service's JSON into a PostInfo. FromJson checks the row id with
 * ValidRowId and reads both numbers, which arrive as text, through Integer; a failed check gives
 * nullopt, not a half-filled record. It does not ask CanReceive, so a mail of a refused kind is
 * still listed and callers test the kind before receiving.
 */
#include "game/screens/store/PostInfo.h"

#include <charconv>

#include "backend/client/JsonValue.h"

namespace mageborn {

namespace {

std::optional<long long> Integer(const std::string& text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be the number: "12" gives 12, "12x" stops before the end, and an empty or
  // too large one sets ec.
  if (ec != std::errc() || p != end) return std::nullopt;
  return value;
}

}  // namespace

bool PostInfo::ValidRowId(const std::string& id) {
  // Single dots pass, two in a row do not: "a.b" is accepted, "a..b" refused.
  if (id.empty() || id.size() > 64 || id.find("..") != std::string::npos) return false;
  for (char c : id) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '_' || c == ':' || c == '.';
    if (!ok) return false;
  }
  return true;
}

bool PostInfo::CanReceive(Item_Type type) {
  switch (type) {
    case Item_Type::Gold:
    case Item_Type::BlueStone:
    case Item_Type::MagicStone:
    case Item_Type::Memory:
    case Item_Type::Ticket:
    case Item_Type::costume1:
      return true;
    default:
      return false;
  }
}

std::optional<PostInfo> PostInfo::FromJson(const backend::JsonValue& element) {
  if (!element.IsObject()) return std::nullopt;
  PostInfo info;
  info.Indate = element["inDate"]["S"].AsString();
  if (!ValidRowId(info.Indate)) return std::nullopt;
  const auto type = Integer(element["item"]["M"]["ItemType"]["S"].AsString());
  const auto count = Integer(element["itemCount"]["N"].AsString());
  // The type must fit 32 bits before it is cast to the enum; a count of 0 is accepted.
  if (!type || !count || *count < 0 || *type < INT32_MIN || *type > INT32_MAX) return std::nullopt;
  info.itemType = static_cast<Item_Type>(*type);
  info.itemCount = *count;
  info.titleText = element["title"]["S"].AsString();
  info.contentText = element["content"]["S"].AsString();
  return info;
}

}  // namespace mageborn
