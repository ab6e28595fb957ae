/*
 * Draws the interface icons on 128 px canvases and stores them in the sink: goods, staffs and
 * books by grade and variant, grade frames and skill badges. The last step reads the skeletons
 * already in the sink and poses them in round badges, so the rigs must be added before
 * GenerateIcons runs. GenerateGameResources later copies the weapon, book and skill pictures by
 * name, so those names are shared between the two.
 */
#include <cmath>

#include "engine/art/ArtContent.h"
#include "engine/art/Painter.h"

namespace mageborn::engine::art {
namespace {

// Side of each icon canvas. Most coordinates below are written out for 128, so changing this alone
// would crop or pad the art rather than scale it.
constexpr int S = 128;
// Item grades 0..4: grey, green, blue, purple, orange-gold.
const char* const kGrade[5] = {"9a9aa8", "5ac85a", "4a9aff", "b05aff", "ffa030"};

// The face is drawn over the larger rim disc, which leaves a 10 px ring visible. `star` picks a
// star stamp; otherwise a darker upright bar is used.
Canvas Coin(const char* face, const char* rim, bool star) {
  Canvas c(S, S);
  Painter p(c);
  p.Part(Shape::Circle({64, 66}, 46), Hex(rim), {.depth = 0.1f});
  p.Part(Shape::Circle({64, 66}, 36), Hex(face), {.outline = 2, .gloss = true});
  if (star) p.Part(Shape::Star({64, 66}, 5, 20, 9), Lighter(Hex(face), 0.5f), {.outline = 2});
  else c.Fill(Shape::RoundRect({58, 44, 12, 44}, 5), Darker(Hex(face), 0.3f), 0.8f);
  return c;
}

Canvas Gem(const char* color, int facets, float rot = -90) {
  Canvas c(S, S);
  Painter p(c);
  Color k = Hex(color);
  p.Glow(Shape::Circle({64, 64}, 40), k.WithAlpha(0.35f), 14);
  // With an inner radius of 40 against 46 outside, the star becomes a faceted stone. `rot` turns
  // it, while the highlight below stays in place whatever the facet count.
  Shape gem = Shape::Star({64, 64}, facets, 46, 40, rot);
  p.Part(gem, k, {.depth = 0.2f, .gloss = true});
  c.Fill(Shape::Polygon({{64, 26}, {84, 54}, {64, 64}, {44, 54}}), Lighter(k, 0.35f), 0.6f);
  return c;
}

// The neck and cork are placed from r, so both sizes stay joined. For the large bottle the neck
// spans y = 18 to 50 and the body starts at 42, an overlap of 8 px; the cork spans 10 to 24 and
// covers the neck's top.
Canvas Potion(const char* liquid, bool large) {
  Canvas c(S, S);
  Painter p(c);
  float r = large ? 38 : 30;
  Shape bottle = Shape::Circle({64, 80}, r).Union(Shape::RoundRect({52, 80 - r - 24, 24, 32}, 6));
  p.Part(bottle, Hex("d8f0ff").WithAlpha(0.9f), {.shade = 0.15f});
  // A circle 6 px smaller than the body, cut off above y = 70, gives the liquid a level surface
  // and leaves glass around it.
  p.Part(Shape::Circle({64, 82}, r - 6).Intersect(Shape::RoundRect({0, 70, S, 80}, 0)), Hex(liquid),
         {.outline = 0, .gloss = true, .outlined = false});
  p.Part(Shape::RoundRect({48, 80 - r - 32, 32, 14}, 4), Hex("a8703a"));
  c.Fill(Shape::Ellipse({50, 66}, {5, 12}), Color::White(), 0.6f);
  return c;
}

Canvas Ticket() {
  Canvas c(S, S);
  Painter p(c);
  // Circles centred on the left and right edges bite out the half-round notches. They are cut
  // before the rotation, so they tilt with the ticket.
  Shape t = Shape::RoundRect({14, 34, 100, 60}, 10)
                .Subtract(Shape::Circle({14, 64}, 10))
                .Subtract(Shape::Circle({114, 64}, 10));
  p.Part(t.Rotated(-12, {64, 64}), Hex("d0304a"));
  p.Part(Shape::Star({64, 64}, 5, 18, 8, -100), Hex("ffd24a"), {.outline = 2, .gloss = true});
  c.Fill(Shape::Capsule({86, 40}, {80, 90}, 1.5f), Hex("ffd8d8"), 0.7f);
  return c;
}

// `grade` indexes kGrade unchecked and must be 0 to 4. `variant` picks the head; 3 and any other
// value give the diamond.
Canvas Staff(int grade, int variant) {
  Canvas c(S, S);
  Painter p(c);
  Color gem = Hex(kGrade[grade]);
  p.Part(Shape::Capsule({34, 108}, {84, 40}, 5), Hex("8a5a34"));
  Vec2 head{88, 36};
  // Glow starts at grade 2 and grows with it: radius 20 and alpha 0.5 there, 24 and 0.7 at grade
  // 4. It comes before the head so the gem covers its middle.
  if (grade >= 2) p.Glow(Shape::Circle(head, 16.0f + grade * 2), gem.WithAlpha(0.3f + grade * 0.1f), 10.0f + grade * 3);
  switch (variant) {
    case 0:
      p.Part(Shape::Circle(head, 14), gem, {.gloss = true});
      break;
    case 1:
      p.Part(Shape::Star(head, 4, 20, 8), gem, {.gloss = true});
      break;
    case 2:
      p.Part(Shape::Curve({80, 48}, {66, 20}, {92, 14}, 5, 3), Hex("c8a050"));
      p.Part(Shape::Circle({96, 34}, 11), gem, {.gloss = true});
      break;
    default:
      p.Part(Shape::Polygon({{88, 10}, {104, 36}, {88, 60}, {72, 36}}), gem, {.gloss = true});
      break;
  }
  return c;
}

// Both indices are unchecked: `grade` must be 0 to 4 and `variant` 0 to 3.
Canvas Book(int grade, int variant) {
  Canvas c(S, S);
  Painter p(c);
  static const char* covers[4] = {"a03a3a", "3a6aa0", "3a8a4a", "6a3a9a"};
  // The grade colour takes just 35 percent, so the four variants keep their own hue within a
  // grade.
  Color cover = Mix(Hex(covers[variant]), Hex(kGrade[grade]), 0.35f);
  // The pages lie under the cover and are shifted right and down, so a strip shows along those two
  // sides.
  p.Part(Shape::RoundRect({30, 24, 72, 88}, 8), Hex("f4ead0"));
  p.Part(Shape::RoundRect({24, 18, 70, 88}, 8), cover);
  p.Part(Shape::RoundRect({24, 18, 14, 88}, 5), Darker(cover, 0.3f), {.outline = 1.5f});
  Color mark = Hex(kGrade[grade]);
  if (grade >= 2) p.Glow(Shape::Circle({64, 60}, 16), mark.WithAlpha(0.4f), 10);
  // The emblem has 4 to 7 points depending on the variant, a second cue besides the cover colour.
  p.Part(Shape::Star({64, 60}, variant + 4, 18, 8), Lighter(mark, 0.3f), {.outline = 2, .gloss = true});
  return c;
}

// Skill icons: a round badge with a glyph for each kind of strike.
Canvas Skill(int i) {
  static const char* colors[16] = {"ff6a3a", "ffd23a", "5ac8ff", "ff4a8a", "ffa03a", "8aff6a", "ff5a5a", "c87aff",
                                   "6affe0", "ffe06a", "7a9aff", "ff7ad0", "ffb05a", "9affb0", "d0d0ff", "ff8a5a"};
  Canvas c(S, S);
  Painter p(c);
  // Sixteen colours but eight glyphs: skill 11 has its own colour and shares the upward arrow of
  // skill 3. Darkening the backdrop and lightening the glyph keeps the two apart in one hue.
  Color k = Hex(colors[i % 16]);
  p.Part(Shape::RoundRect({8, 8, 112, 112}, 22), Darker(k, 0.55f), {.depth = 0.06f});
  p.Glow(Shape::Circle({64, 64}, 28), k.WithAlpha(0.5f), 16);
  Color g = Lighter(k, 0.25f);
  switch (i % 8) {
    case 0:
      p.Part(
          Shape::Curve({30, 90}, {40, 30}, {98, 26}, 4, 9).Subtract(Shape::Curve({40, 96}, {50, 44}, {100, 40}, 4, 8)),
          g);
      break;
    case 1:
      p.Part(Shape::Polygon({{20, 72}, {80, 52}, {76, 36}, {110, 64}, {76, 92}, {80, 76}}), g);
      break;
    case 2:
      p.Part(Shape::Circle({64, 64}, 34).Subtract(Shape::Circle({64, 64}, 20)), g);
      break;
    case 3:
      p.Part(Shape::Polygon({{64, 18}, {94, 60}, {74, 60}, {74, 106}, {54, 106}, {54, 60}, {34, 60}}), g);
      break;
    case 4:
      p.Part(Shape::Polygon({{70, 14}, {40, 68}, {62, 68}, {52, 112}, {92, 52}, {68, 52}}), g);
      break;
    case 5:
      p.Part(Shape::Circle({64, 72}, 24).Union(Shape::Curve({64, 50}, {50, 30}, {70, 14}, 16, 2)), g, {.gloss = true});
      break;
    case 6:
      p.Part(Shape::Star({64, 64}, 6, 40, 14), g, {.gloss = true});
      break;
    default:
      p.Part(
          Shape::Curve({24, 64}, {64, 10}, {104, 64}, 6, 6).Union(Shape::Curve({104, 64}, {64, 118}, {30, 70}, 6, 3)),
          g);
      break;
  }
  // Tells the second set of eight from the first, as they repeat its glyphs.
  if (i >= 8) p.Part(Shape::Star({98, 98}, 5, 14, 6), Hex("ffe14a"), {.outline = 2});
  return c;
}

Canvas Frame(int grade) {
  Canvas c(S, S);
  Painter p(c);
  Color k = Hex(kGrade[grade]);
  p.Gradient(Shape::RoundRect({6, 6, 116, 116}, 18), Darker(k, 0.45f), Darker(k, 0.7f), 0.95f);
  // Cutting the inner rectangle leaves an 8 px border, so the translucent backdrop shows through
  // the middle.
  Shape ring = Shape::RoundRect({6, 6, 116, 116}, 18).Subtract(Shape::RoundRect({14, 14, 100, 100}, 12));
  p.Part(ring, k, {.depth = 0.05f});
  // Higher grades shine more: a diagonal sheen and corner sparkles.
  if (grade >= 1)
    c.Fill(Shape::Polygon({{14, 60}, {60, 14}, {84, 14}, {14, 84}}).Intersect(Shape::RoundRect({14, 14, 100, 100}, 12)),
           Color::White(), 0.05f * grade);
  // Grades 0 and 1 get no sparkle, since the count is then -1 or 0; grade 4 gets three, at x = 20,
  // 34 and 48.
  for (int i = 0; i < grade - 1; ++i)
    p.Part(Shape::Star({20.0f + i * 14, 20}, 4, 7, 2.5f), Lighter(k, 0.6f), {.outline = 1.2f});
  return c;
}

}  // namespace

void GenerateIcons(AssetSink& sink) {
  const std::string g = "images/icon/goods/";
  sink.Png(g + "gold", Coin("ffc83a", "d08a1a", false));
  sink.Png(g + "blue_stone", Gem("3a8aff", 6));
  sink.Png(g + "magic_stone", Gem("c85aff", 4, -45));
  Canvas shard(S, S);
  Painter(shard).Part(Shape::Polygon({{70, 12}, {96, 48}, {78, 116}, {40, 80}, {44, 36}}), Hex("a86aff"),
                      {.gloss = true});
  sink.Png(g + "memory_fragment", shard);
  // Three shards 22 px apart, drawn left to right so that later ones overlap earlier ones. The
  // lighter middle one keeps them distinct.
  Canvas piece(S, S);
  Painter pp(piece);
  for (int i = 0; i < 3; ++i)
    pp.Part(Shape::Polygon({{40.0f + i * 22, 30.0f + i * 6},
                            {60.0f + i * 22, 48.0f + i * 6},
                            {48.0f + i * 22, 100.0f - i * 4},
                            {28.0f + i * 22, 70.0f + i * 4}}),
            Hex(i == 1 ? "d08aff" : "8a5ae8"), {.gloss = true});
  sink.Png(g + "memory_piece", piece);
  sink.Png(g + "ticket", Ticket());
  sink.Png(g + "roulette_coin", Coin("ff6aa0", "c83a6a", true));
  sink.Png(g + "potion_small_red", Potion("e8303a", false));
  sink.Png(g + "potion_large_red", Potion("e8303a", true));
  sink.Png(g + "potion_purple", Potion("a040e0", true));
  // One frame per grade and four staffs and books each, so 5 frames, 20 weapons and 20 books.
  for (int grade = 0; grade < 5; ++grade) {
    sink.Png("images/icon/frame/grade_" + std::to_string(grade), Frame(grade));
    for (int v = 0; v < 4; ++v) {
      std::string n = std::to_string(grade) + "_" + std::to_string(v);
      sink.Png("images/icon/weapon/weapon_" + n, Staff(grade, v));
      sink.Png("images/icon/magicbook/book_" + n, Book(grade, v));
    }
  }
  for (int i = 0; i < 16; ++i) sink.Png("images/icon/skill/skill_" + std::to_string(i), Skill(i));
  // Costume, pet, boss and monster icons are the skeletons themselves, posed in a round badge.
  for (const GeneratedRig& rig : sink.Rigs()) {
    // Disc and rim are drawn before the skeleton, so a large figure may overlap the rim. `ppu` and
    // `y` are chosen per kind of rig to bring very different sizes into the same circle.
    auto badge = [&](const std::string& name, const std::string& skin, float ppu, float y) {
      Canvas c(S, S);
      Painter p(c);
      p.Gradient(Shape::Circle({64, 64}, 58), Hex("4a3a6a"), Hex("2a1f3a"));
      p.Part(Shape::Circle({64, 64}, 58).Subtract(Shape::Circle({64, 64}, 52)), Hex("e8b84a"), {.outline = 2});
      DrawSkeleton(sink, rig.data, skin, "", 0, c, {64, y}, ppu);
      sink.Png(name, c);
    };
    // The mage gets one badge per costume: number 0 uses the skin "default", numbers 1 to 3 use
    // "costume1" to "costume3".
    if (rig.name == "mage")
      for (int i = 0; i < 4; ++i)
        badge("images/icon/costume/costume_" + std::to_string(i), i == 0 ? "default" : "costume" + std::to_string(i),
              52, 116);
    if (rig.name.rfind("pet_", 0) == 0) badge("images/icon/pet/" + rig.name, "default", 100, 104);
    if (rig.name.rfind("boss_", 0) == 0) badge("images/icon/boss/" + rig.name, "default", 15, 118);
    // substr(8) drops "monster_", so "monster_x" is saved as "images/icon/monster/x", whereas pets
    // and bosses keep their prefix in the file name.
    if (rig.name.rfind("monster_", 0) == 0) badge("images/icon/monster/" + rig.name.substr(8), "default", 56, 108);
  }
}

}  // namespace mageborn::engine::art
