#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/sheets/BossTableData.h"
#include "game/framework/GameTypes.h"

namespace mageborn {

// Entering a boss raid for a ticket, and sweeping it for tickets with the registered score.
// A locked boss or a player below the raid's level is refused before anything is spent; while an
// entry or a sweep is pending every other is refused, so tickets never go below zero and no
// reward is paid twice.
class BossContentsEntry {
 public:
  static constexpr const char* NoTicket = "티켓이 부족합니다.";
  static constexpr const char* NoScore = "점수가 등록되지 않았습니다.";
  static constexpr const char* Locked = "아직 입장할 수 없습니다.";
  static constexpr const char* WriteFailed = "입장에 실패했습니다. 소모한 티켓을 돌려드렸습니다.";

  // Where an entry goes once its ticket is written; the raid by default.
  std::function<void(int bossId)> enter;
  // The registered boss score, or none; the boss ranking by default.
  std::function<void(std::function<void(std::optional<float>)>)> requestScore;
  // Puts the sweep's question: yes sweeps, no lets go. The yes/no popup by default.
  std::function<void(const std::string& question, std::function<void()> yes, std::function<void()> no)> confirm;
  // A finished sweep's rewards (amounts of 0 left out).
  std::function<void(const std::vector<RewardData>&)> whenSwept;
  // Runs when a pending entry or sweep ends either way.
  std::function<void()> whenSettled;

  static std::optional<std::string> Refusal(const BossTableData& boss);
  static std::string SweepQuestion(float score, int count);

  bool TryEnter(const BossTableData& boss);
  // `sweepCount` is the toggle's 1, 10 or 30; the count is held to the tickets there are.
  bool TrySweep(const BossTableData& boss, int sweepCount);
  bool pending() const { return pending_; }

 private:
  void Ask(const BossTableData& boss, int sweepCount, float score);
  void Sweep(const BossTableData& boss, int sweepCount, float score);
  void Settle();
  std::function<bool()> Alive() const;
  bool pending_ = false;
  std::shared_ptr<const bool> token_ = std::make_shared<const bool>(true);
};

}  // namespace mageborn
