#include <cmath>
#include <vector>

#include "engine/art/ArtContent.h"
#include "engine/art/Synth.h"

namespace mageborn::engine::art {
namespace {

struct Tune {
  const char* name;
  float bpm;
  float root;  // Hz of the key's tonic
  bool minor;
  int progression[8];  // scale degrees of the chords, one per bar
  Wave lead;
  float drums;  // 0 none .. 1 full kit
  uint32_t seed;
};

const Tune kTunes[] = {
    {"field_0", 112, 261.6f, false, {0, 5, 3, 4, 0, 5, 1, 4}, Wave::Triangle, 0.6f, 11},  // garden: bright, lilting
    {"field_1", 100, 293.7f, false, {0, 3, 5, 4, 0, 3, 4, 4}, Wave::Sine, 0.4f, 23},      // forest: soft, curious
    {"field_2", 100, 246.9f, true, {0, 5, 3, 6, 0, 5, 3, 4}, Wave::Sine, 0.3f, 37},       // cave: echoing
    {"field_3", 96, 220.0f, true, {0, 3, 0, 4, 5, 3, 4, 4}, Wave::Triangle, 0.4f, 41},    // reaper: eerie
    {"field_4", 132, 196.0f, true, {0, 6, 5, 4, 0, 6, 5, 4}, Wave::Saw, 0.9f, 53},        // hell gate: driving
    {"field_5", 124, 185.0f, true, {0, 5, 6, 4, 0, 3, 6, 4}, Wave::Square, 0.9f, 67},     // fortress: martial
    {"defense", 140, 233.1f, false, {0, 4, 5, 3, 0, 4, 3, 4}, Wave::Square, 1.0f, 71},
    {"raid", 150, 207.7f, true, {0, 6, 5, 6, 0, 6, 3, 4}, Wave::Saw, 1.0f, 83},
    {"tower", 120, 277.2f, true, {0, 3, 5, 4, 0, 5, 6, 4}, Wave::Triangle, 0.7f, 97},
    {"title", 96, 261.6f, false, {0, 4, 5, 3, 0, 4, 3, 4}, Wave::Sine, 0.2f, 101},
};

struct Rng {
  uint32_t s;
  int Next(int n) {
    s = s * 1103515245u + 12345u;
    return static_cast<int>((s >> 16) % static_cast<uint32_t>(n));
  }
};

float Note(const Tune& t, int degree, int octave) {
  static const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
  static const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
  int oct = octave + (degree >= 0 ? degree / 7 : (degree - 6) / 7);
  int d = ((degree % 7) + 7) % 7;
  int semis = (t.minor ? kMinor : kMajor)[d] + 12 * oct;
  return t.root * std::pow(2.0f, static_cast<float>(semis) / 12.0f);
}

// A four-bar phrase: eighth-note steps as scale degrees relative to the chord, -99 = rest.
std::vector<int> Phrase(Rng& rng) {
  std::vector<int> p(32);
  int cur = 0;
  for (int i = 0; i < 32; ++i) {
    if (i % 8 == 7 || rng.Next(5) == 0) {
      p[static_cast<size_t>(i)] = -99;
      continue;
    }
    cur = std::clamp(cur + rng.Next(5) - 2, -2, 7);
    p[static_cast<size_t>(i)] = cur;
  }
  p[31] = -99;
  return p;
}

}  // namespace

void GenerateMusic(AssetSink& sink) {
  for (const Tune& t : kTunes) {
    const int bars = 16;
    float beat = 60.0f / t.bpm, bar = beat * 4, step = beat / 2;
    Synth s(bars * bar);
    Rng rng{t.seed};
    // A, A', B, A'': the return of A is what keeps the loop familiar without tiring.
    std::vector<int> a = Phrase(rng), b = Phrase(rng), a2 = a;
    for (int i = 16; i < 32; ++i)
      if (a2[static_cast<size_t>(i)] != -99) a2[static_cast<size_t>(i)] += rng.Next(3) - 1;
    const std::vector<int>* form[4] = {&a, &a2, &b, &a};
    for (int barIdx = 0; barIdx < bars; ++barIdx) {
      float t0 = static_cast<float>(barIdx) * bar;
      int chord = t.progression[barIdx % 8];
      bool second = barIdx >= 8;
      // Pad: the chord's triad, soft and filtered.
      for (int k : {0, 2, 4})
        s.Tone(t0, bar * 1.05f, Note(t, chord + k, -1), Note(t, chord + k, -1), Wave::Saw, 0.06f, 0.3f, 0.4f, 900);
      // Bass on the beats, root and fifth.
      for (int q = 0; q < 4; ++q) {
        float f = Note(t, chord + (q == 2 ? 4 : 0), -2);
        s.Tone(t0 + q * beat, beat * 0.9f, f, f, Wave::Triangle, 0.35f, 0.005f, beat * 0.5f, 600);
      }
      // Lead melody.
      const std::vector<int>& ph = *form[(barIdx / 4) % 4];
      for (int e = 0; e < 8; ++e) {
        int deg = ph[static_cast<size_t>((barIdx % 4) * 8 + e)];
        if (deg == -99) continue;
        float f = Note(t, chord + deg, 0);
        s.Tone(t0 + e * step, step * 1.6f, f, f, t.lead, 0.16f, 0.01f, step * 1.2f, 3500);
      }
      // Second half: a sparkling arpeggio an octave up, so the loop develops.
      if (second)
        for (int e = 0; e < 8; ++e) {
          float f = Note(t, chord + (e % 3) * 2, 1);
          s.Tone(t0 + e * step, step, f, f, Wave::Sine, 0.05f, 0.003f, step * 0.8f);
        }
      if (t.drums > 0)
        for (int e = 0; e < 8; ++e) {
          float at = t0 + e * step;
          if (e % 4 == 0) s.Tone(at, 0.18f, 120, 40, Wave::Sine, 0.6f * t.drums, 0.001f, 0.15f);
          if (e % 4 == 2) s.Tone(at, 0.14f, 1, 1, Wave::Noise, 0.25f * t.drums, 0.001f, 0.12f, 3000);
          s.Tone(at, 0.04f, 1, 1, Wave::Noise, 0.08f * t.drums, 0.001f, 0.03f, 9000);
        }
    }
    s.Normalize(0.8f);
    sink.Wav(std::string("sounds/bgm/") + t.name, s.Samples(), Synth::kRate);
  }
}

}  // namespace mageborn::engine::art
