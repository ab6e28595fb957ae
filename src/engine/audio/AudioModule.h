#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"

namespace mageborn::engine {

class Resources;

struct AudioOptions {
  int frequency = 44100;
  int effectChannels = 24;  // one-shot voices; the oldest is cut when all are busy
  // Skip the sound device altogether and use the silent driver (headless runs, tests).
  bool forceDummy = false;
};

// Music and sound effects through the mixer. Clips are found by resource path ("Sound/Coin",
// "Music/Theme0"; .ogg and .wav are tried); effects are cached, a track is held while it plays. With no sound device it
// falls back to the silent driver, and if even that fails every call is a quiet no-op: sound never stops the game.
class AudioModule : public EngineModule {
 public:
  explicit AudioModule(const Resources& resources, AudioOptions options = {});
  ~AudioModule() override;

  // A mixer is running (possibly on the silent driver).
  bool available() const;
  // The name of the driver in use ("dummy" when silent), empty when there is none.
  std::string driver() const;

  // Starts a track, cross-fading from the current one. Playing the track that already plays
  // does nothing, so scenes can ask for their music on every load.
  void PlayMusic(std::string_view path, bool loop = true, float fadeSeconds = 1.0f);
  void StopMusic(float fadeSeconds = 0.5f);
  const std::string& currentMusic() const;

  // A one-shot effect at a volume (0..1); false when it could not be played.
  bool PlayEffect(std::string_view path, float volume = 1.0f);
  // Reads a clip before it is first played (e.g. while a map loads), so the play does not wait
  // for the file. False when there is no mixer or the clip cannot be read.
  bool Preload(std::string_view path);
  // A looping effect on its own voice; returns a voice id (or -1) for StopLoop.
  int PlayLoop(std::string_view path, float volume = 1.0f);
  void StopLoop(int voice);

  float masterVolume() const;
  float musicVolume() const;
  float effectsVolume() const;
  void SetMasterVolume(float v);
  void SetMusicVolume(float v);
  void SetEffectsVolume(float v);
  // Current mix gain of the music voices, for tests: the track fading in and the one fading out.
  float musicGain() const;
  float fadingOutGain() const;
  // Decoded sound held in memory: the effects read so far and the tracks playing.
  size_t heldBytes() const;

  // Cross-fades advance on real time, paused game or not.
  void OnBeginFrame(Engine& engine) override;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace mageborn::engine
