/*
 * Passes the player side's clip requests straight on to SoundManager and keeps no state of its
 * own.
 */
#include "game/battle/player/PlayerSound.h"

#include <string>

#include "game/framework/SoundManager.h"

namespace mageborn {

void PlayerSound::Play(engine::Engine& engine, std::string_view clip) { SoundManager::Play(engine, clip); }

void PlayerSound::Preload(engine::Engine& engine, std::string_view clip) { SoundManager::Preload(engine, clip); }

}  // namespace mageborn
