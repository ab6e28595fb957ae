#pragma once

#include <vector>

#include "game/framework/GameTypes.h"
#include "game/screens/growth/UiGrowthScreen.h"

namespace mageborn {

namespace engine {
class Button;
}

class UiBossContentsBoard;
class UiContentsEnterPopup;
class UiContentsLockMask;

// The battle screen: one card per play mode with what it is, the level that opens it and the
// way in through its entry popup.
class UiContentsBoard : public UiGrowthScreen {
 public:
  static constexpr const char* Title = "전투";

  UiContentsEnterPopup* enterPopup = nullptr;
  UiBossContentsBoard* bossBoard = nullptr;
  std::vector<UiContentsLockMask*> masks;
  std::vector<engine::Button*> openButtons;  // bonus dungeon, tower, raid

  static UiContentsBoard& Build(engine::Transform& parent);

 protected:
  void OnEnable() override;
};

}  // namespace mageborn
