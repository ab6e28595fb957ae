/*
 * Chooses the music clip for a play mode and plays the component's clip when its scene starts.
 */
#include "game/framework/SceneMusic.h"

#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"

namespace mageborn {

std::string SceneMusic::FieldClip(ContentsType mode, int mapThema) {
  switch (mode) {
    case ContentsType::BonusDefense:
      return "sounds/bgm/defense";
    case ContentsType::SingleRaid:
      return "sounds/bgm/raid";
    case ContentsType::InfiniteTower:
      return "sounds/bgm/tower";
    case ContentsType::NormalField:
      break;
  }
  // Themes 0 to 5 have their own clip and any other number falls back to 0, so theme 7 plays
  // field_0.
  return "sounds/bgm/field_" + std::to_string(mapThema < 0 || mapThema > 5 ? 0 : mapThema);
}

void SceneMusic::Start() {
  // Without an audio module the scene runs silently.
  if (auto* audio = engine().module<engine::AudioModule>()) audio->PlayMusic(clip_);
}

}  // namespace mageborn
