/*
 * Keeps a label in step with the player's stored count of bonus dungeon entries: Start subscribes
 * to the value and CountText words it for the label.
 */
#include "game/modes/UiBonusDungeonEnterCount.h"

#include <cmath>

#include "engine/ui/Text.h"
#include "game/data/player/DatabaseManager.h"
#include "game/modes/ContentsEntry.h"

namespace mageborn {

std::string UiBonusDungeonEnterCount::CountText(float count) {
  // Floored before the cast, so a stored 1.9 counts as 1.
  return "오늘 입장(" + std::to_string(static_cast<int>(std::floor(count))) + "/" +
         std::to_string(ContentsEntry::DailyLimit) + ")";
}

UiBonusDungeonEnterCount::UiBonusDungeonEnterCount(engine::Text& description) : description(&description) {}

void UiBonusDungeonEnterCount::Start() {
  // Without a database the label keeps its text.
  if (!DatabaseManager::IsInstance()) return;
  if (auto* count = DatabaseManager::Instance().userInfoTable.GetTableData(UserInfoTable::bonusDungeonEnterCount)) {
    Own(count->Subscribe([this](float value) {
      if (description) description->text = CountText(value);
    }));
  }
}

}  // namespace mageborn
