#pragma once

#include <optional>
#include <string>

#include "game/framework/GameTypes.h"

namespace mageborn::backend {
class JsonValue;
}

namespace mageborn {

// One operator mail as the mailbox lists it: its row id on the service and the one item it carries.
struct PostInfo {
  std::string Indate;
  long long itemCount = 0;
  Item_Type itemType = Item_Type::Gold;
  std::string titleText;
  std::string contentText;

  // An element of the service's "fromAdmin" list; nullopt when it is malformed (no usable row id,
  // no item type, a negative count), so one bad row never takes the mailbox down.
  static std::optional<PostInfo> FromJson(const backend::JsonValue& element);
  // The kinds the player data can hand over; any other is refused before the service marks
  // the mail received, so nothing is lost to an item the game cannot apply.
  static bool CanReceive(Item_Type type);
  // Row ids go into a request path: only the characters the service makes them from (a time
  // and a hex tail), never a separator or a step up.
  static bool ValidRowId(const std::string& id);
};

}  // namespace mageborn
