// Pictures and sounds under the resource paths the game's sheets name: skill icons
// ("SkillIcon/skill<N>"), item icons by id ("Weapon/<id>", "MagicBook/<id>"), the skill effects by
// element ("Effect/Cast_<E>", "Effect/Aura_<E>", "Effect/Hit_<E>") and the field's named effects.
#include <cmath>

#include "engine/art/ArtContent.h"
#include "engine/art/Painter.h"
#include "engine/art/Synth.h"

namespace mageborn::engine::art {
namespace {

// `name` goes into the file names and also picks the motif in HitBurst, so renaming an element
// changes both. The colours are hex strings for Hex.
struct Element {
  const char* name;
  const char* core;
  const char* glow;
};

// One colour pair per skill element; the sheets name these elements.
constexpr Element kElements[] = {
    {"Fire", "ffb04a", "ff4a1a"},   {"Lightning", "fff27a", "ffc21a"}, {"Ice", "d8f6ff", "5ab8ff"},
    {"Shadow", "b88aff", "4a1a8a"}, {"Void", "ff7ad8", "7a1a9a"},      {"Wind", "d8ffe8", "3ad88a"},
    {"Arcane", "ffe8ff", "c86aff"},
};

// Linear search that returns the first match, or null. The pointer leads into the sink's vector,
// so it must not be kept across a call that adds a picture.
const AssetSink::Picture* FindPicture(const AssetSink& sink, const std::string& name) {
  for (const auto& p : sink.Pictures()) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// Stores an existing picture again under a second name. A missing source is skipped without a
// message, so the generator that makes it must have run before.
void Alias(AssetSink& sink, const std::string& from, const std::string& to) {
  if (const auto* p = FindPicture(sink, from)) {
    // The copy is needed because Png adds to the vector that p points into, and growth could move
    // the canvas while it is being read.
    Canvas copy = p->canvas;
    sink.Png(to, copy);
  }
}

// A magic circle under the caster: two rings, runes between them and a star in the middle.
Canvas CastCircle(Color core, Color glow) {
  Canvas c(192, 192);
  Painter p(c);
  // The outer ring covers radii 80 to 88 and the inner one 57 to 62. Runes of radius 7 centred at
  // radius 70 reach from 63 to 77, so they fit in the gap; change these numbers together.
  Shape outer = Shape::Circle({96, 96}, 88).Subtract(Shape::Circle({96, 96}, 80));
  Shape inner = Shape::Circle({96, 96}, 62).Subtract(Shape::Circle({96, 96}, 57));
  p.Glow(outer, glow.WithAlpha(0.6f), 10);
  c.Fill(outer, core);
  c.Fill(inner, core, 0.9f);
  for (int i = 0; i < 8; ++i) {
    // Eight steps of 45 degrees. With y down they run clockwise: i = 2 lands at (96, 166),
    // straight below the centre.
    float a = i * mathf::kPi / 4;
    Vec2 at{96 + std::cos(a) * 70, 96 + std::sin(a) * 70};
    c.Fill(Shape::Star(at, 4, 7, 2.5f, i * 45.0f), core);
  }
  // Cutting a smaller star out of a larger one leaves just its outline.
  Shape star = Shape::Star({96, 96}, 6, 52, 30).Subtract(Shape::Star({96, 96}, 6, 44, 25));
  c.Fill(star, core, 0.85f);
  c.Fill(Shape::Circle({96, 96}, 12), Color::White(), 0.9f, 8);
  return c;
}

// A soft column of light around the caster.
Canvas AuraPillar(Color core, Color glow) {
  Canvas c(160, 224);
  Painter p(c);
  // The glow goes first so that the floor ring and the beams stay crisp on top of it.
  p.Glow(Shape::Ellipse({80, 112}, {56, 100}), glow.WithAlpha(0.45f), 28);
  c.Fill(Shape::Ellipse({80, 200}, {70, 18}).Subtract(Shape::Ellipse({80, 200}, {56, 12})), core, 0.9f);
  for (int i = 0; i < 5; ++i) {
    // Beams stand at x = 30 to 130 in steps of 25. Even ones lean left and odd ones right by 6 px,
    // and their tops cycle through y = 60, 84 and 108, so the column looks uneven.
    float x = 30.0f + i * 25;
    c.Fill(Shape::Capsule({x, 196}, {x + (i % 2 ? 6.0f : -6.0f), 60.0f + (i % 3) * 24}, 2.5f), core, 0.6f, 2);
  }
  return c;
}

// The burst on a struck monster, with a motif of its element.
Canvas HitBurst(const Element& e) {
  // The glow and the two stars are shared. Elements without a branch below (Shadow, Void, Arcane)
  // differ by colour alone.
  Color core = Hex(e.core), glow = Hex(e.glow);
  Canvas c(128, 128);
  Painter p(c);
  p.Glow(Shape::Circle({64, 64}, 26), glow.WithAlpha(0.6f), 22);
  c.Fill(Shape::Star({64, 64}, 8, 56, 16), glow, 0.85f);
  c.Fill(Shape::Star({64, 64}, 8, 40, 12, -67.5f), core);
  // Made a std::string so that == compares the text; on two C strings it would compare addresses.
  std::string n = e.name;
  if (n == "Fire") {
    p.Part(Shape::Curve({64, 98}, {40, 70}, {64, 26}, 16, 2).Union(Shape::Circle({64, 84}, 16)), Hex("ff9a3a"),
           {.outline = 2});
  } else if (n == "Lightning") {
    c.Fill(Shape::Polygon({{72, 18}, {48, 66}, {64, 66}, {54, 110}, {84, 56}, {68, 56}, {80, 18}}), Hex("fffbd0"));
  } else if (n == "Ice") {
    for (int i = 0; i < 3; ++i)
      p.Part(Shape::Polygon({{64, 22}, {74, 64}, {64, 106}, {54, 64}}).Rotated(i * 60.0f, {64, 64}),
             core.WithAlpha(0.95f), {.outline = 2, .gloss = true});
  } else if (n == "Wind") {
    // Three gusts, each 18 px higher and 6 px shorter at both ends than the one before.
    for (int i = 0; i < 3; ++i)
      c.Fill(
          Shape::Curve({28.0f + i * 6, 84.0f - i * 18}, {64, 104.0f - i * 18}, {100.0f - i * 6, 78.0f - i * 18}, 2, 6),
          Color::White(), 0.85f);
  }
  // Drawn last so the white flash also covers the middle of the motif.
  c.Fill(Shape::Circle({64, 64}, 12), Color::White(), 1, 8);
  return c;
}

// `make` is a plain function pointer, so the lambdas passed in cannot capture anything. Normalize
// runs once the whole mix is in the buffer, as tones added later would escape it. The rate handed
// to Wav must be the one the samples were made with.
void Sound(AssetSink& sink, const std::string& name, float seconds, void (*make)(Synth&)) {
  Synth s(seconds);
  make(s);
  s.Normalize(0.85f);
  sink.Wav("sounds/Effect_sound/" + name, s.Samples(), Synth::kRate);
}

}  // namespace

// Call after GenerateEffects and GenerateIcons: the aliases below search the pictures those have
// stored. The element pictures and sounds are made here and need nothing from them.
void GenerateGameResources(AssetSink& sink) {
  for (const Element& e : kElements) {
    const std::string n = e.name;
    sink.Png("Effect/Cast_" + n, CastCircle(Hex(e.core), Hex(e.glow)));
    sink.Png("Effect/Aura_" + n, AuraPillar(Hex(e.core), Hex(e.glow)));
    sink.Png("Effect/Hit_" + n, HitBurst(e));
  }
  // Effects the field spawns by name.
  Alias(sink, "images/fx/smoke_puff_1", "Effect/GenericDeath");
  Alias(sink, "images/fx/levelup_ring", "Effect/LevelUp");
  Alias(sink, "images/fx/feather", "Effect/FeatherExplosion");
  Alias(sink, "images/fx/lightning_floor_trail", "Effect/LightningFloorYellowTrail");

  // (none)
  for (int i = 0; i < 16; ++i)
    Alias(sink, "images/icon/skill/skill_" + std::to_string(i), "SkillIcon/skill" + std::to_string(i));
  // Item ids run grade by grade, four steps a grade: id = grade * 4 + step.
  for (int grade = 0; grade < 5; ++grade) {
    for (int step = 0; step < 4; ++step) {
      // Grade 2, step 3 becomes id 11 and takes its picture from "weapon_2_3". The five grades
      // cover ids 0 to 19 without gaps.
      std::string id = std::to_string(grade * 4 + step);
      std::string n = std::to_string(grade) + "_" + std::to_string(step);
      Alias(sink, "images/icon/weapon/weapon_" + n, "Weapon/" + id);
      Alias(sink, "images/icon/magicbook/book_" + n, "MagicBook/" + id);
    }
  }

  // One cast sound per element, as the skill sheet names them.
  Sound(sink, "Skill_Fire", 0.6f, [](Synth& s) {
    s.Tone(0, 0.55f, 1, 1, Wave::Noise, 0.9f, 0.05f, 0.4f, 1200);
    s.Tone(0, 0.4f, 180, 60, Wave::Sine, 0.7f);
  });
  Sound(sink, "Skill_Lightning", 0.7f, [](Synth& s) {
    // A short bright crack, then a longer, duller rumble that starts slightly later, over a
    // falling square wave.
    s.Tone(0, 0.08f, 1, 1, Wave::Noise, 1.0f, 0.001f, 0.06f, 9000);
    s.Tone(0.05f, 0.6f, 1, 1, Wave::Noise, 0.7f, 0.01f, 0.5f, 500);
    s.Tone(0.02f, 0.5f, 110, 40, Wave::Square, 0.3f);
  });
  Sound(sink, "Skill_Ice", 0.5f, [](Synth& s) {
    // Each note starts 0.05 s later and five semitones higher: about 1760, 2349, 3136 and 4186 Hz.
    // Dividing by 12.0f matters, since an integer division would flatten the steps.
    for (int i = 0; i < 4; ++i)
      s.Tone(i * 0.05f, 0.12f, 1760.0f * std::pow(2.0f, i * 5 / 12.0f), 1760.0f * std::pow(2.0f, i * 5 / 12.0f),
             Wave::Sine, 0.5f);
    s.Tone(0, 0.3f, 1, 1, Wave::Noise, 0.3f, 0.001f, 0.25f, 8000);
  });
  Sound(sink, "Skill_Wind", 0.8f, [](Synth& s) {
    s.Tone(0, 0.75f, 1, 1, Wave::Noise, 0.9f, 0.2f, 0.4f, 700);
    s.Tone(0, 0.7f, 300, 600, Wave::Sine, 0.15f, 0.2f);
  });
  Sound(sink, "Skill_Shadow", 0.6f, [](Synth& s) {
    s.Tone(0, 0.55f, 220, 70, Wave::Saw, 0.5f, 0.02f, 0.4f, 900);
    s.Tone(0.05f, 0.5f, 1, 1, Wave::Noise, 0.4f, 0.05f, 0.4f, 600);
  });
  Sound(sink, "Skill_Void", 0.7f, [](Synth& s) {
    // The two voices move apart: the low one falls an octave from 90 to 45 while the high one
    // rises an octave from 660 to 1320.
    s.Tone(0, 0.65f, 90, 45, Wave::Sine, 0.8f, 0.05f, 0.5f);
    s.Tone(0.1f, 0.5f, 660, 1320, Wave::Triangle, 0.2f, 0.1f, 0.3f, 4000);
  });
  Sound(sink, "Skill_Arcane", 0.6f, [](Synth& s) {
    // Four semitones per note, so the fourth note is an octave above the first: 880 to 1760 Hz.
    for (int i = 0; i < 5; ++i)
      s.Tone(i * 0.06f, 0.2f, 880.0f * std::pow(2.0f, i * 4 / 12.0f), 880.0f * std::pow(2.0f, i * 4 / 12.0f),
             Wave::Triangle, 0.4f);
    s.Tone(0, 0.4f, 1, 1, Wave::Noise, 0.2f, 0.01f, 0.3f, 6000);
  });
}

}  // namespace mageborn::engine::art
