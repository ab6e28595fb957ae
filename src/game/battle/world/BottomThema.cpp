/*
 * Dresses the floor once at start: among the renderers on and below this object, the given piece
 * and those named "bottom" take the current theme's centre tile.
 */
#include "game/battle/world/BottomThema.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/world/MapThemaInfo.h"

namespace mageborn {

void BottomThema::Start() {
  const MapThemaInfo& theme = MapThemaInfo::Current(engine().resources());
  for (engine::SpriteRenderer* piece : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    if (piece == bottom || piece->gameObject().name() == "bottom") piece->SetSprite(theme.centerTile);
  }
}

}  // namespace mageborn
