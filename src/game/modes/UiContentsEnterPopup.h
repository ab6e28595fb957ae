#pragma once

#include "engine/core/Component.h"
#include "game/framework/GameTypes.h"
#include "game/modes/ContentsEntry.h"

namespace mageborn {

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

// The entry popup of a mode: its name, what it is, the gem price and (for the bonus dungeon)
// today's entries. Its enter button stays locked while an entry is pending.
class InfiniteTowerEnterView;

class UiContentsEnterPopup : public engine::Component {
 public:
  struct Parts {
    engine::GameObject& rootObject;
    engine::Text& title;
    engine::Text& ticketPrice;
    engine::Text& descriptionText;
    engine::GameObject& bonusDungeonObject;  // today's entries, shown for the bonus dungeon
    InfiniteTowerEnterView& infinityTowerObject;
    engine::Button& enterButton;
  };

  explicit UiContentsEnterPopup(const Parts& parts);

  const engine::Ref<engine::GameObject> rootObject;
  const engine::Ref<engine::Text> title;
  const engine::Ref<engine::Text> ticketPrice;
  const engine::Ref<engine::Text> descriptionText;
  const engine::Ref<engine::GameObject> bonusDungeonObject;
  InfiniteTowerEnterView* const infinityTowerObject;
  const engine::Ref<engine::Button> enterButton;
  ContentsType contentsType = ContentsType::NormalField;
  int bossId = 0;
  ContentsEntry entry;

  static const char* Description(ContentsType type);

  void Initialize(ContentsType type, int boss = 0);
  void OnClickEnterButton();
  void ClosePopup();

  static UiContentsEnterPopup& Build(engine::Transform& parent);
};

}  // namespace mageborn
