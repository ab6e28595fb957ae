#pragma once

#include <set>
#include <string>

#include "game/screens/shell/UiRedDotBase.h"

namespace mageborn {

// On the mission menu: shown while any mission can be collected, following every counter.
class UiDailyMissionRedDot : public UiRedDotBase {
 public:
  using UiRedDotBase::UiRedDotBase;

  // The missions that can be collected now, by column.
  const std::set<std::string>& activeObject() const { return active_; }

 protected:
  void Subscribe() override;

 private:
  std::set<std::string> active_;
};

}  // namespace mageborn
