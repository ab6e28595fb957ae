/*
 * Mixes synthesized tones into one float buffer. Tone adds to what is already there, so sounds
 * layer, and noise tones continue one shared generator state. Normalize rescales the whole buffer,
 * so it belongs after the last Tone.
 */
#include "engine/art/Synth.h"

#include <algorithm>
#include <cmath>

namespace mageborn::engine::art {

void Synth::Tone(float start, float length, float f0, float f1, Wave wave, float volume, float attack, float release,
                 float lowpass) {
  const float kTau = 6.2831853f;
  size_t begin = static_cast<size_t>(std::max(0.0f, start) * kRate);
  size_t n = static_cast<size_t>(length * kRate);
  // Without a release the fade covers the last 90% of the tone: a 1 s tone starts falling at 0.1
  // s.
  if (release <= 0) release = length * 0.9f;
  float phase = 0, lp = 0;
  float alpha = lowpass > 0 ? 1.0f - std::exp(-kTau * lowpass / kRate) : 1.0f;
  for (size_t i = 0; i < n; ++i) {
    // Loops wrap: what runs past the end lands on the start.
    size_t at = (begin + i) % buf_.size();
    float t = static_cast<float>(i) / kRate;
    // The slide is geometric, so 440 to 880 Hz passes about 622 Hz at half time.
    float f = f0 * std::pow(f1 / f0, t / std::max(length, 1e-4f));
    // Phase counts cycles and is accumulated, so a changing frequency does not make the wave jump.
    phase += f / kRate;
    phase -= std::floor(phase);
    float s = 0;
    switch (wave) {
      case Wave::Sine:
        s = std::sin(kTau * phase);
        break;
      case Wave::Square:
        s = phase < 0.5f ? 0.6f : -0.6f;
        break;
      case Wave::Saw:
        s = (2 * phase - 1) * 0.6f;
        break;
      case Wave::Triangle:
        s = 4 * std::fabs(phase - 0.5f) - 1;
        break;
      case Wave::Noise:
        noise_ = noise_ * 1664525u + 1013904223u;
        s = static_cast<float>(noise_ >> 8) / 8388608.0f - 1.0f;
        break;
    }
    lp += alpha * (s - lp);
    float env = std::min(1.0f, t / std::max(attack, 1e-4f));
    float tail = length - t;
    if (tail < release) env *= std::max(0.0f, tail / release);
    buf_[at] += lp * env * volume;
  }
}

void Synth::Normalize(float peak) {
  float m = 0;
  for (float s : buf_) m = std::max(m, std::fabs(s));
  // A silent buffer stays as it is instead of being divided by almost zero.
  if (m > 1e-6f)
    for (float& s : buf_) s *= peak / m;
}

}  // namespace mageborn::engine::art
