#include "game/battle/player/PlayerSound.h"

#include <string>

#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"

namespace mageborn {

void PlayerSound::Play(engine::Engine& engine, std::string_view clip) {
  if (clip.empty()) return;
  if (auto* audio = engine.module<engine::AudioModule>()) audio->PlayEffect("sounds/Effect_sound/" + std::string(clip));
}

}  // namespace mageborn
