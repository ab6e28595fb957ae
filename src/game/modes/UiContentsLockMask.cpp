/*
 * Keeps a mode's cover in step with the player's level. Start writes the lock line and subscribes
 * to the level, then each reported value runs Apply, which compares it with the mode's unlock
 * level.
 */
#include "game/modes/UiContentsLockMask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/player/DatabaseManager.h"
#include "game/modes/ContentsEntry.h"

namespace mageborn {

std::string UiContentsLockMask::LockText(ContentsType type) {
  const std::string level = std::to_string(ContentsEntry::UnlockLevel(type));
  return type == ContentsType::InfiniteTower ? level + "레벨에 오픈" : level + "레벨에 오픈!";
}

UiContentsLockMask::UiContentsLockMask(ContentsType contentsType, engine::GameObject& rootObject,
                                       engine::Text& description)
    : contentsType(contentsType), rootObject(&rootObject), description(&description) {}

void UiContentsLockMask::Start() {
  // An unlock level of 0 ends here, so no subscription is made.
  if (ContentsEntry::UnlockLevel(contentsType) == 0 || !DatabaseManager::IsInstance()) return;
  if (description) description->text = LockText(contentsType);
  if (auto* level = DatabaseManager::Instance().statusTable.GetTableData(StatusTable::Level)) {
    Own(level->Subscribe([this](int value) { Apply(value); }));
  }
}

void UiContentsLockMask::Apply(int level) {
  // With an unlock level of 30, level 29 keeps the cover up and 30 takes it down.
  if (rootObject) rootObject->SetActive(level < ContentsEntry::UnlockLevel(contentsType));
  if (description) description->text = LockText(contentsType);
}

}  // namespace mageborn
