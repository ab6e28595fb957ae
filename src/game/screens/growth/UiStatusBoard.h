#pragma once

#include <string>
#include <vector>

#include "game/screens/growth/UiGrowthScreen.h"

namespace mageborn {

namespace engine {
class Text;
}

class SeletableTab;
class UiPlayerStatBoard;
class UiStatusUpgradeCell;

// The stat screen: one upgrade cell per active stat row, on three tabs by what pays for it
// (gold, stat points, memory fragments), beside the player's line and the stat summary.
class UiStatusBoard : public UiGrowthScreen {
 public:
  static constexpr const char* Title = "능력치";

  struct Parts {
    // Where each tab's cells go: stats bought with gold, with stat points, with memory fragments.
    engine::Transform& goldAbilParent;
    engine::Transform& skillPointAbilParent;
    engine::Transform& memoryParent;
    engine::Text& nameLine;  // level, nickname and level rank
    SeletableTab& tabs;
    UiPlayerStatBoard& statBoard;
  };

  UiStatusBoard(const Frame& frame, const Parts& parts);

  engine::Transform* const goldAbilParent;
  engine::Transform* const skillPointAbilParent;
  engine::Transform* const memoryParent;
  const engine::Ref<engine::Text> nameLine;
  SeletableTab* const tabs;
  UiPlayerStatBoard* const statBoard;
  std::vector<UiStatusUpgradeCell*> cells;

  UiStatusUpgradeCell* Find(const std::string& key) const;

  static UiStatusBoard& Build(engine::Transform& parent);

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void ShowNameLine(int level);
  int levelRank_ = 0;  // 0 until the ranking service has answered with one
};

}  // namespace mageborn
