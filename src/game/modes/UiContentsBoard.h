#pragma once

#include <utility>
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

  struct Parts {
    UiContentsEnterPopup& enterPopup;
    UiBossContentsBoard& bossBoard;
    std::vector<UiContentsLockMask*> masks;
    std::vector<engine::Button*> openButtons;  // bonus dungeon, tower, raid
  };

  UiContentsBoard(const Frame& frame, Parts parts)
      : UiGrowthScreen(frame),
        enterPopup(&parts.enterPopup),
        bossBoard(&parts.bossBoard),
        masks(std::move(parts.masks)),
        openButtons(std::move(parts.openButtons)) {}

  UiContentsEnterPopup* const enterPopup;
  UiBossContentsBoard* const bossBoard;
  const std::vector<UiContentsLockMask*> masks;
  const std::vector<engine::Button*> openButtons;

  static UiContentsBoard& Build(engine::Transform& parent);

 protected:
  void OnEnable() override;
};

}  // namespace mageborn
