#pragma once

#include <string>

#include "engine/core/Component.h"

namespace mageborn::engine {

// A sound attached to an object: a one-shot on demand, or a loop that lasts while the object
// is active.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(std::string clipPath) : clip(std::move(clipPath)) {}

  std::string clip;
  float volume = 1.0f;
  bool loop = false;
  bool playOnEnable = false;

  void Play();
  void PlayOneShot(const std::string& path, float volumeScale = 1.0f);
  void Stop();
  bool isLooping() const { return voice_ >= 0; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int voice_ = -1;
};

}  // namespace mageborn::engine
