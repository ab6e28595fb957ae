/*
 * Synthesises the sound effects from a table in which a row holds a name, a length in seconds and
 * a recipe. The loop at the end gives each row a fresh Synth of that length, lets the recipe layer
 * tones into it, then normalises the result and hands it to the sink. Start times inside a recipe
 * count from the beginning of the sound, so layers overlap freely.
 */
#include "engine/art/ArtContent.h"
#include "engine/art/Synth.h"

namespace mageborn::engine::art {
namespace {

// Normalising comes before the samples are read, and with the same target for every sound. The
// volumes in a recipe therefore matter mainly as the balance between its layers.
void Write(AssetSink& sink, const std::string& name, Synth& s) {
  s.Normalize(0.85f);
  sink.Wav("sounds/Effect_sound/" + name, s.Samples(), Synth::kRate);
}

// A rising run of notes (semitones above `base`), for pickups and fanfares.
void Arpeggio(Synth& s, float base, std::initializer_list<int> steps, float each, Wave w, float vol) {
  float t = 0;
  for (int st : steps) {
    // Twelve semitones double the frequency: base 660 with step 19 gives about 1978. Steps may
    // also go down, as in "BonusEnd".
    float f = base * std::pow(2.0f, static_cast<float>(st) / 12.0f);
    // A note lasts 2.2 times the spacing, so it rings on under the next ones. The sound's length
    // has to leave room for the last: four notes 0.06 apart end at 0.18 + 0.132 = 0.312 seconds.
    s.Tone(t, each * 2.2f, f, f, w, vol, 0.004f, each * 1.8f, 5000);
    t += each;
  }
}

}  // namespace

void GenerateSounds(AssetSink& sink) {
  // The recipe is a plain function pointer, so the lambdas in the table cannot capture anything.
  struct Sfx {
    const char* name;
    float seconds;
    void (*make)(Synth&);
  };
  const Sfx list[] = {
      {"EnemyHitted", 0.18f,
       [](Synth& s) {
         // Noise layers pass 1 for both frequencies, as noise has no note to set.
         s.Tone(0, 0.16f, 1, 1, Wave::Noise, 0.8f, 0.001f, 0.14f, 2500);
         s.Tone(0, 0.12f, 220, 90, Wave::Square, 0.5f);
       }},
      {"CriticalHit", 0.35f,
       [](Synth& s) {
         s.Tone(0, 0.25f, 1, 1, Wave::Noise, 0.8f, 0.001f, 0.2f, 4000);
         s.Tone(0, 0.3f, 880, 330, Wave::Saw, 0.5f);
         s.Tone(0.02f, 0.3f, 1320, 660, Wave::Square, 0.25f);
       }},
      {"Jump", 0.22f, [](Synth& s) { s.Tone(0, 0.2f, 260, 640, Wave::Square, 0.5f, 0.004f, 0.1f, 3000); }},
      {"Potion", 0.45f,
       [](Synth& s) {
         // Five overlapping upward sweeps, each higher than the last: the first goes from 500 to
         // 900, the fifth starts at 0.28 seconds and goes from 980 to 1460.
         for (int i = 0; i < 5; ++i) s.Tone(i * 0.07f, 0.1f, 500.0f + i * 120, 900.0f + i * 140, Wave::Sine, 0.6f);
       }},
      {"Coin", 0.3f,
       [](Synth& s) {
         s.Tone(0, 0.08f, 988, 988, Wave::Square, 0.4f);
         s.Tone(0.07f, 0.22f, 1319, 1319, Wave::Square, 0.4f);
       }},
      {"GoldUse", 0.3f,
       [](Synth& s) {
         // The same two pitches as "Coin" in reverse order, so this one falls where the other
         // rises.
         s.Tone(0, 0.1f, 1319, 1319, Wave::Square, 0.35f);
         s.Tone(0.08f, 0.2f, 988, 988, Wave::Square, 0.35f);
       }},
      {"MagicStone", 0.4f,
       [](Synth& s) {
         Arpeggio(s, 660, {0, 7, 12, 19}, 0.06f, Wave::Triangle, 0.6f);
       }},
      {"LevelUp", 1.0f,
       [](Synth& s) {
         Arpeggio(s, 392, {0, 4, 7, 12, 16, 19, 24}, 0.09f, Wave::Square, 0.35f);
         // 1568 is 392 times 4, the same pitch as the run's last note at step 24. That note starts
         // at 0.54 seconds, and this tone takes it up at 0.6 and fills the sound to its end.
         s.Tone(0.6f, 0.4f, 1568, 1568, Wave::Triangle, 0.4f);
       }},
      {"Death", 0.7f,
       [](Synth& s) {
         s.Tone(0, 0.65f, 440, 80, Wave::Saw, 0.5f, 0.01f, 0.4f, 1500);
         s.Tone(0, 0.5f, 1, 1, Wave::Noise, 0.2f, 0.01f, 0.4f, 800);
       }},
      {"SkillSlash", 0.3f,
       [](Synth& s) {
         s.Tone(0, 0.28f, 1, 1, Wave::Noise, 0.9f, 0.02f, 0.2f, 6000);
         s.Tone(0, 0.2f, 900, 300, Wave::Saw, 0.2f);
       }},
      {"SkillFire", 0.6f,
       [](Synth& s) {
         s.Tone(0, 0.55f, 1, 1, Wave::Noise, 0.9f, 0.05f, 0.4f, 1200);
         s.Tone(0, 0.4f, 180, 60, Wave::Sine, 0.7f);
       }},
      {"SkillThunder", 0.7f,
       [](Synth& s) {
         s.Tone(0, 0.08f, 1, 1, Wave::Noise, 1.0f, 0.001f, 0.06f, 9000);
         s.Tone(0.05f, 0.6f, 1, 1, Wave::Noise, 0.7f, 0.01f, 0.5f, 500);
         s.Tone(0.02f, 0.5f, 110, 40, Wave::Square, 0.3f);
       }},
      {"SkillIce", 0.5f,
       [](Synth& s) {
         Arpeggio(s, 1760, {0, 5, 10, 15}, 0.05f, Wave::Sine, 0.5f);
         s.Tone(0, 0.3f, 1, 1, Wave::Noise, 0.3f, 0.001f, 0.25f, 8000);
       }},
      {"SkillWind", 0.8f,
       [](Synth& s) {
         s.Tone(0, 0.75f, 1, 1, Wave::Noise, 0.9f, 0.2f, 0.4f, 700);
         s.Tone(0, 0.7f, 300, 600, Wave::Sine, 0.15f, 0.2f);
       }},
      {"GachaComplete", 0.9f,
       [](Synth& s) {
         s.Tone(0, 0.4f, 200, 1200, Wave::Saw, 0.3f, 0.01f, 0.1f, 3000);
         // Arpeggio starts at time 0, so the notes play over the sweep above, not after it.
         Arpeggio(s, 784, {0, 4, 7, 12}, 0.08f, Wave::Triangle, 0.5f);
       }},
      {"GetUnique", 1.6f,
       [](Synth& s) {
         Arpeggio(s, 523, {0, 4, 7, 12}, 0.12f, Wave::Square, 0.3f);
         // The chord sits an octave above the run's first three notes, at about 1046, 1318 and
         // 1567. It enters at 0.5 seconds while the run's last note, from 0.36 to 0.624, still
         // sounds.
         for (int st : {12, 16, 19})
           s.Tone(0.5f, 1.0f, 523.0f * std::pow(2.0f, st / 12.0f), 523.0f * std::pow(2.0f, st / 12.0f), Wave::Saw, 0.2f,
                  0.02f, 0.6f, 3000);
       }},
      {"Button", 0.08f, [](Synth& s) { s.Tone(0, 0.06f, 1200, 800, Wave::Square, 0.4f, 0.001f, 0.04f, 5000); }},
      {"TutorialButton", 0.15f,
       [](Synth& s) {
         s.Tone(0, 0.06f, 880, 880, Wave::Triangle, 0.5f);
         s.Tone(0.06f, 0.08f, 1320, 1320, Wave::Triangle, 0.5f);
       }},
      {"PopupOpen", 0.2f, [](Synth& s) { s.Tone(0, 0.18f, 400, 900, Wave::Triangle, 0.5f, 0.01f, 0.1f); }},
      {"Error", 0.3f,
       [](Synth& s) {
         s.Tone(0, 0.12f, 220, 220, Wave::Square, 0.4f);
         s.Tone(0.14f, 0.14f, 165, 165, Wave::Square, 0.4f);
       }},
      {"BossAppear", 1.8f,
       [](Synth& s) {
         s.Tone(0, 1.7f, 55, 45, Wave::Saw, 0.6f, 0.3f, 0.8f, 400);
         s.Tone(0, 1.5f, 1, 1, Wave::Noise, 0.4f, 0.5f, 0.8f, 300);
         s.Tone(0.2f, 1.4f, 110, 104, Wave::Square, 0.2f, 0.2f, 0.8f, 800);
       }},
      {"RoulletSpin", 0.6f,
       [](Synth& s) {
         // Ten ticks of 0.03 seconds with gaps of 0.025; the last ends at 0.525, inside the 0.6
         // second length.
         for (int i = 0; i < 10; ++i) s.Tone(i * 0.055f, 0.03f, 1500, 1500, Wave::Square, 0.3f);
       }},
      {"AdJingle", 1.4f,
       [](Synth& s) {
         Arpeggio(s, 523, {0, 7, 12, 7, 4, 12}, 0.16f, Wave::Triangle, 0.45f);
         // 131 is about a quarter of 523, so this long tone lies two octaves below the melody's
         // base note.
         s.Tone(0, 1.3f, 131, 131, Wave::Sine, 0.25f, 0.05f, 0.6f);
       }},
      {"BonusEnd", 0.9f,
       [](Synth& s) {
         Arpeggio(s, 440, {12, 7, 4, 0}, 0.12f, Wave::Triangle, 0.5f);
       }},
      // The boss's strikes: a quick crack on the strip, a blast, and a heavy slam.
      {"BossSkill1", 0.35f,
       [](Synth& s) {
         s.Tone(0, 0.08f, 1, 1, Wave::Noise, 1.0f, 0.001f, 0.07f, 7000);
         s.Tone(0.01f, 0.3f, 330, 70, Wave::Saw, 0.5f, 0.002f, 0.25f, 2000);
       }},
      {"BossSkill2", 0.8f,
       [](Synth& s) {
         s.Tone(0, 0.75f, 1, 1, Wave::Noise, 0.9f, 0.005f, 0.6f, 1400);
         s.Tone(0, 0.6f, 120, 40, Wave::Square, 0.45f, 0.005f, 0.5f, 900);
       }},
      {"BossSkill3", 1.2f,
       [](Synth& s) {
         s.Tone(0, 1.1f, 70, 30, Wave::Sine, 0.9f, 0.01f, 0.9f);
         s.Tone(0, 0.9f, 1, 1, Wave::Noise, 0.6f, 0.01f, 0.8f, 500);
         s.Tone(0.05f, 0.5f, 220, 110, Wave::Saw, 0.25f, 0.01f, 0.4f, 1200);
       }},
  };
  // A new Synth for each row keeps one sound's samples out of the next. The row's name becomes the
  // file name under the sound folder, so renaming a row renames its output.
  for (const Sfx& f : list) {
    Synth s(f.seconds);
    f.make(s);
    Write(sink, f.name, s);
  }
}

}  // namespace mageborn::engine::art
