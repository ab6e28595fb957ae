#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/framework/GameTypes.h"

namespace mageborn {

// What entering a play mode costs and who may enter. An entry is charged at most once and
// always ends somewhere: in the mode once the charge is written, or back where it started
// with the charge refunded. While one entry is pending every other is refused.
class ContentsEntry {
 public:
  static constexpr int DailyLimit = 3;
  static constexpr const char* NoGems = "마나스톤가 부족합니다.";
  static constexpr const char* NoEntriesLeft = "오늘은 더이상 입장할 수 없습니다.";
  static constexpr const char* LevelLocked = "아직 입장할 수 없습니다.";
  static constexpr const char* TowerAllClear = "아직 발견되지 않은 구역 입니다.";
  static constexpr const char* WriteFailed = "입장에 실패했습니다. 소모한 재화를 돌려드렸습니다.";

  // Where a successful entry goes; the game manager's mode load by default.
  std::function<void(ContentsType)> enter;
  // Runs when a pending entry ends either way (the enter button comes back).
  std::function<void()> whenSettled;

  static int UnlockLevel(ContentsType type);
  // Why the player may not enter now, in the order the player is told; none when they may.
  static std::optional<std::string> Refusal(ContentsType type);

  // True when the entry was started (charged and written); false when refused (an alarm says why).
  bool TryEnter(ContentsType type);
  bool pending() const { return pending_; }

 private:
  void EnterBonusDungeon();
  void EnterInfiniteTower();
  void Settle();
  std::function<bool()> Alive() const;
  void Enter(ContentsType type);
  bool pending_ = false;
  // Answers for an entry whose owner is gone are dropped.
  std::shared_ptr<const bool> token_ = std::make_shared<const bool>(true);
};

}  // namespace mageborn
