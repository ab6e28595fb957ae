/*
 * Sets the start scene's target frame rate to 60.
 */
#include "game/startup/PreScene.h"

#include "engine/core/Time.h"

namespace mageborn {

void PreScene::Awake() { time().SetTargetFrameRate(60); }

}  // namespace mageborn
