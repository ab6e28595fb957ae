/*
 * Plays an object's clip through the audio module, and does nothing if the engine has none. Only
 * loops have a voice id to stop; one-shots play out even when the component is disabled.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"

namespace mageborn::engine {

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
  AudioModule* audio = engine().module<AudioModule>();
  if (audio == nullptr || clip.empty()) return;
  if (loop) {
    // Ends the previous loop first, as its id is about to be overwritten and it could not be
    // stopped afterwards.
    Stop();
    voice_ = audio->PlayLoop(clip, volume);
  } else {
    audio->PlayEffect(clip, volume);
  }
}

void AudioSource::PlayOneShot(const std::string& path, float volumeScale) {
  if (AudioModule* audio = engine().module<AudioModule>()) audio->PlayEffect(path, volume * volumeScale);
}

void AudioSource::Stop() {
  if (voice_ < 0) return;
  if (AudioModule* audio = engine().module<AudioModule>()) audio->StopLoop(voice_);
  voice_ = -1;
}

}  // namespace mageborn::engine
