/*
 * Turns a styled text button into one stage entry: Build makes the button and wires its press,
 * Initialize gives it a map id and label, and a press asks GameManager to move to that map. Until
 * Initialize runs the cell has no label and points at map 0.
 */
#include "game/battle/hud/UiQuickMoveThemaCell.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/battle/hud/UiStageNameIndicater.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/modes/GameManager.h"

namespace mageborn {

void UiQuickMoveThemaCell::Initialize(int map) {
  mapIdx = map;
  if (stageName != nullptr) stageName->text = UiStageNameIndicater::StageLabel(map);
  // The stage the player is on stands out; pressing it still reloads it.
  // Null: without the scene flow (tests) no stage is the current one.
  const GameManager* gm = GameManager::InstanceOrNull();
  // Build leaves the cell yellow and this branch only adds the highlight, with no way back, so
  // Initialize is meant to run once per cell.
  if (auto* image = GetComponent<engine::Image>();
      image != nullptr && gm != nullptr && gm->currentMapIdx.Value() == map) {
    image->sprite = engine::UiStyle::ButtonSprite(engine::UiStyle::ButtonColor::Green);
    image->fallbackColor = engine::UiStyle::ButtonFallback(engine::UiStyle::ButtonColor::Green);
    if (stageName != nullptr) {
      stageName->color = engine::UiStyle::kCream;
      stageName->outline = 2;
    }
  }
}

// Moves without a confirmation popup, and unlike Initialize it relies on a GameManager being
// there.
void UiQuickMoveThemaCell::OnClickCell() { GameManager::Instance().MoveMapByIdx(mapIdx); }

UiQuickMoveThemaCell& UiQuickMoveThemaCell::Build(engine::Transform& parent) {
  engine::Button& button =
      engine::UiStyle::TextButton(parent, "UiQuickMoveThemaCell", "", {150, 88}, engine::UiStyle::ButtonColor::Yellow);
  auto& cell = button.gameObject().AddComponent<UiQuickMoveThemaCell>(
      button.gameObject().GetComponentInChildren<engine::Text>(true));
  cell.Own(button.onClick.Subscribe([&cell] { cell.OnClickCell(); }));
  ButtonSoundPlayer::Attach(button);
  return cell;
}

}  // namespace mageborn
