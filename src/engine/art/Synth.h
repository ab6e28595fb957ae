#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mageborn::engine::art {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// A mono sample buffer with the few tools placeholder sound needs: oscillators with pitch
// slides, attack/decay envelopes, noise, a one-pole low-pass and mixing at a time offset.
class Synth {
 public:
  static constexpr int kRate = 22050;

  explicit Synth(float seconds) : buf_(static_cast<size_t>(seconds * kRate), 0.0f) {}

  // Adds a tone from `start` for `length` seconds; frequency slides from f0 to f1.
  void Tone(float start, float length, float f0, float f1, Wave wave, float volume, float attack = 0.005f,
            float release = 0.0f, float lowpass = 0.0f);
  void Normalize(float peak = 0.9f);
  std::vector<float>& Samples() { return buf_; }

 private:
  std::vector<float> buf_;
  uint32_t noise_ = 0x12345678u;
};

}  // namespace mageborn::engine::art
