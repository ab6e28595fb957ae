/*
 * Gives a platform's cap and centre tiles their sprites from the current theme once the component
 * starts.
 */
#include "game/battle/world/StairThema.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/world/MapThemaInfo.h"

namespace mageborn {

void StairThema::Start() {
  const MapThemaInfo& theme = MapThemaInfo::Current(engine().resources());
  if (left != nullptr) left->SetSprite(theme.leftTile);
  if (right != nullptr) right->SetSprite(theme.rightTile);
  // Only the first centre tile has a pointer, so its copies are found among the children by name.
  for (engine::SpriteRenderer* piece : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    if (piece != left && piece != right && piece->gameObject().name() == "center") piece->SetSprite(theme.centerTile);
  }
  if (center != nullptr) center->SetSprite(theme.centerTile);
}

}  // namespace mageborn
