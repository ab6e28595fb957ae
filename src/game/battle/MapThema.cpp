/*
 * Puts the current map theme's picture on the backdrop once, at start, if a renderer is set.
 */
#include "game/battle/MapThema.h"

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/MapThemaInfo.h"

namespace mageborn {

void MapThema::Start() {
  if (backGround != nullptr) backGround->SetSprite(MapThemaInfo::Current(engine().resources()).backGround);
}

}  // namespace mageborn
