#include "game/modes/BalanceModePolicy.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "game/modes/BonusDefenseManager.h"
#include "game/modes/ContentsMapTemplates.h"
#include "game/modes/GameManager.h"

namespace mageborn {

bool BalanceModePolicy::Step(double gameSeconds) {
  GameManager& gm = GameManager::Instance();
  // The run builds the bare field, without the shell that registers the modes' maps.
  ContentsMapTemplates::Register(gm.engine().resources());
  if (entered_) {
    auto* defense = dynamic_cast<BonusDefenseManager*>(ContentsManagerBase::InstanceOrNull());
    // Until the mode's scene is up, and while its countdown runs.
    if (defense == nullptr || !defense->ended()) return true;
    defense_.push_back({enteredAt_ / 60.0, defense->enemyDeadCount.Value(), defense->paidGems()});
    entered_ = false;
    // As the result popup's return button does.
    gm.LoadNormalField();
    return true;
  }
  if (entry_.pending()) return true;
  const int day = static_cast<int>(gameSeconds / 86400.0);
  if (day == lastDay_ || gm.contentsType != ContentsType::NormalField) return false;
  if (ContentsEntry::Refusal(ContentsType::BonusDefense)) return false;
  lastDay_ = day;
  if (!entry_.TryEnter(ContentsType::BonusDefense)) return false;
  entered_ = true;
  enteredAt_ = gameSeconds;
  return true;
}

bool BalanceModePolicy::KeepsGems(double gameSeconds) const {
  if (static_cast<int>(gameSeconds / 86400.0) == lastDay_) return false;
  const auto refusal = ContentsEntry::Refusal(ContentsType::BonusDefense);
  return refusal && *refusal == ContentsEntry::NoGems;
}

void BalanceModePolicy::Report(nlohmann::json& report) const {
  nlohmann::json attempts = nlohmann::json::array();
  long long gems = 0;
  for (const Attempt& a : defense_) {
    attempts.push_back({{"minute", a.minute}, {"kills", a.kills}, {"gems", a.gems}});
    gems += a.gems;
  }
  report["modes"] = {{"defense", attempts},
                     {"defenseGems", gems},
                     {"policy", "the defense dungeon once a game day when open and affordable, played by auto-hunt; "
                                "the tower and the raid are not played (auto-hunt has no target there)"}};
}

std::string BalanceModePolicy::Line() const {
  if (defense_.empty()) return {};
  long long gems = 0;
  for (const Attempt& a : defense_) gems += a.gems;
  return "  defense " + std::to_string(defense_.size()) + "x (last " + std::to_string(defense_.back().kills) +
         " kills, " + std::to_string(gems) + " gems in all)";
}

}  // namespace mageborn
