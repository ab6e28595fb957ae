#include "game/modes/BossContentsPortal.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "game/battle/hud/UiMoveStick.h"
#include "game/battle/hud/UiReactionButton.h"
#include "game/modes/UiBossContentsBoard.h"

namespace mageborn {

void BossContentsPortal::OpenBoard() {
  if (contentsPopup == nullptr) {
    engine::GameObject* canvas = scene().Find("BattleCanvas");
    if (canvas == nullptr) return;
    contentsPopup = &UiBossContentsBoard::Build(canvas->transform());
  }
  contentsPopup->Open();
  // Null: a field built without the HUD (tests, tools) has no button.
  if (UiReactionButton* button = UiReactionButton::InstanceOrNull()) button->Show(false);
}

bool BossContentsPortal::BoardOpen() const {
  return contentsPopup != nullptr && contentsPopup->rootObject != nullptr && contentsPopup->rootObject->activeSelf();
}

void BossContentsPortal::OnTriggerStay2D(engine::Collider2D& other) {
  if (other.gameObject().name() != "Player") return;
  // Null: a field built without the HUD (tests, tools) has no pad or button.
  const UiMoveStick* stick = UiMoveStick::InstanceOrNull();
  const bool autoOn = stick != nullptr && stick->IsAutoHunting();
  // Null: a field built without the HUD (tests, tools) has no button.
  UiReactionButton* button = UiReactionButton::InstanceOrNull();
  if (BoardOpen() || autoOn) {
    if (button != nullptr) button->Show(false);
    return;
  }
  if (stick != nullptr && stick->Vertical > 0) {
    OpenBoard();
    return;
  }
  if (button == nullptr) return;
  button->Initialize(ReactionLabel, [this, alive = lifetime()] {
    if (!alive.expired()) OpenBoard();
  });
  button->Show(true);
}

void BossContentsPortal::OnTriggerExit2D(engine::Collider2D& other) {
  if (other.gameObject().name() != "Player") return;
  // Null: a field built without the HUD (tests, tools) has no button.
  if (UiReactionButton* button = UiReactionButton::InstanceOrNull()) button->Show(false);
}

}  // namespace mageborn
