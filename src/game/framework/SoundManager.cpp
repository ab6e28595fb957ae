/*
 * Turns effect names into mixer calls and keeps a record of what was started. Awake registers the
 * instance and collects the known names; Start then ties both mixer volumes to the player's
 * settings. PlaySound drops a request when the volume is zero, the name is unknown or its collapse
 * window is still open, and otherwise starts the effect and records it.
 */
#include "game/framework/SoundManager.h"

#include <filesystem>

#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "game/framework/SettingData.h"

namespace mageborn {

namespace {
// When the record reaches 512 names its oldest 256 go in one step, so the vector is not shifted on
// every play.
constexpr size_t kPlayedKept = 512;

// Without a settings component effects count as full volume, so a scene that lacks one is not
// muted.
float EffectVolume() { return SettingData::IsInstance() ? SettingData::Instance().efxVolume.Value() : 1.f; }
}  // namespace

void SoundManager::Awake() {
  SingletonComponent<SoundManager>::Awake();
  LoadEffectNames();
}

void SoundManager::Start() {
  if (!SettingData::IsInstance()) return;
  SettingData& settings = SettingData::Instance();
  // Every effect of the game goes through the mixer's effect volume, also the ones played
  // straight at the mixer; the music follows its own slider.
  Own(settings.bgmVolume.Subscribe([this](const float& v) {
    if (auto* audio = engine().module<engine::AudioModule>()) audio->SetMusicVolume(v);
  }));
  Own(settings.efxVolume.Subscribe([this](const float& v) {
    if (auto* audio = engine().module<engine::AudioModule>()) audio->SetEffectsVolume(v);
  }));
}

void SoundManager::LoadEffectNames() {
  std::error_code ec;
  for (const std::filesystem::path& root : engine().resources().roots()) {
    const std::filesystem::path folder = root / EffectFolder;
    if (!std::filesystem::is_directory(folder, ec)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
      const std::string ext = entry.path().extension().string();
      // The match is case-sensitive, and the name goes in without folder or extension: "Coin.ogg"
      // becomes "Coin". The same name in two roots is kept once.
      if (ext == ".wav" || ext == ".ogg") soundEffectPool.insert(entry.path().stem().string());
    }
  }
}

void SoundManager::PlaySound(const std::string& soundName, bool canCollapsed) {
  const float volume = EffectVolume();
  if (volume <= 0.f || !soundEffectPool.contains(soundName)) return;
  const double now = time().unscaledTime();
  if (canCollapsed) {
    auto it = currentPlayingSounds_.find(soundName);
    // A sound started at 10.00 holds its window until 10.15: a request at 10.10 is dropped without
    // lengthening it, one at 10.20 plays. Calls without canCollapsed neither check nor set the
    // window.
    if (it != currentPlayingSounds_.end() && now < it->second) return;
    currentPlayingSounds_[soundName] = now + soundDelayWs;
  }
  // The mixer applies the effect volume itself.
  if (auto* audio = engine().module<engine::AudioModule>()) audio->PlayEffect(EffectFolder + soundName);
  if (played_.size() >= kPlayedKept) played_.erase(played_.begin(), played_.begin() + kPlayedKept / 2);
  played_.push_back(soundName);
  ++playCounts_[soundName];
}

std::string SoundManager::currentMusic() {
  auto* audio = engine().module<engine::AudioModule>();
  return audio != nullptr ? audio->currentMusic() : std::string();
}

void SoundManager::Play(engine::Engine& engine, std::string_view soundName, bool canCollapsed) {
  if (soundName.empty()) return;
  // Null: silent where no sound manager was made (scenes built for a test or a tool).
  if (SoundManager* sound = InstanceOrNull()) {
    sound->PlaySound(std::string(soundName), canCollapsed);
  } else if (auto* audio = engine.module<engine::AudioModule>()) {
    // This path skips the name pool, the collapse window and the record, so canCollapsed has no
    // effect here.
    audio->PlayEffect(EffectFolder + std::string(soundName));
  }
}

void SoundManager::Preload(engine::Engine& engine, std::string_view soundName) {
  if (soundName.empty()) return;
  if (auto* audio = engine.module<engine::AudioModule>()) audio->Preload(EffectFolder + std::string(soundName));
}

void SoundManager::PlayOnlyOneSound(const std::string& soundName) {
  const uint64_t frame = time().frameCount();
  auto [it, inserted] = playedOnFrame_.try_emplace(soundName, frame);
  if (!inserted && it->second == frame) return;
  // The frame is marked before PlaySound decides, so a request refused there still uses up this
  // frame for the name.
  it->second = frame;
  PlaySound(soundName);
}

}  // namespace mageborn
