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

  engine::Transform* goldAbilParent = nullptr;
  engine::Transform* skillPointAbilParent = nullptr;
  engine::Transform* memoryParent = nullptr;
  engine::Ref<engine::Text> nameLine;
  SeletableTab* tabs = nullptr;
  UiPlayerStatBoard* statBoard = nullptr;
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
