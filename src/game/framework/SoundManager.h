#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/framework/SingletonComponent.h"

namespace mageborn {

// The sound effects of the game by name ("Button", "Coin", ...) and the music volume. Effects
// follow the effect volume (0 plays nothing at all); a collapsible effect asked for again within
// its collapse window is not started twice, so a burst of hits sounds as one.
class SoundManager : public SingletonComponent<SoundManager> {
 public:
  static constexpr const char* EffectFolder = "sounds/Effect_sound/";
  static constexpr const char* buttonSoundName = "Button";
  static constexpr const char* possitiveSoundKey = "Button";
  static constexpr double soundDelayWs = 0.15;

  // Names of the effects that exist: the clips of the effect folder, found at start.
  std::set<std::string> soundEffectPool;

  void PlaySound(const std::string& soundName, bool canCollapsed = false);
  // At most once per frame, however many ask.
  void PlayOnlyOneSound(const std::string& soundName);
  void PlayButtonSound() { PlaySound(buttonSoundName); }
  // Through the sound service where there is one; straight at the mixer in a scene that has none
  // (tools, a bare test field).
  static void Play(engine::Engine& engine, std::string_view soundName, bool canCollapsed = false);
  // Reads the effect before its first play (a map's load does, for the sounds of a fight).
  static void Preload(engine::Engine& engine, std::string_view soundName);
  void PlayPossitiveButtonSound() { PlaySound(possitiveSoundKey); }

  // The effects started so far, oldest first (the last few hundred): what a headless run heard.
  const std::vector<std::string>& playedSounds() const { return played_; }
  // How often each effect started in the whole run (the list above keeps only the last few).
  const std::map<std::string, int>& playCounts() const { return playCounts_; }
  void ClearPlayedSounds() {
    played_.clear();
    playCounts_.clear();
  }
  // The music loop playing now, or empty.
  std::string currentMusic();

  // Known effect names of the folder, from the asset roots.
  void LoadEffectNames();

 protected:
  void Awake() override;
  void Start() override;

 private:
  std::unordered_map<std::string, double> currentPlayingSounds_;  // name -> end of its window
  std::unordered_map<std::string, uint64_t> playedOnFrame_;
  std::vector<std::string> played_;
  std::map<std::string, int> playCounts_;
};

}  // namespace mageborn
