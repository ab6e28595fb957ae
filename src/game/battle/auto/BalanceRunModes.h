#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace mageborn {

// What the balance run does in the play modes, given by the layer that knows them, so the run
// itself stays on the field's side.
class BalanceRunModes {
 public:
  virtual ~BalanceRunModes() = default;
  // Every step of the run, with its game time. True while a mode has the player: the run's own
  // field rules (the next map, the way back after a death) wait.
  virtual bool Step(double gameSeconds) = 0;
  // True while the run should keep its gems for a mode's entry rather than spend them on summons.
  virtual bool KeepsGems(double gameSeconds) const = 0;
  // The modes' part of the run's report.
  virtual void Report(nlohmann::json& report) const = 0;
  // The modes' part of the run's line a minute.
  virtual std::string Line() const = 0;
};

}  // namespace mageborn
