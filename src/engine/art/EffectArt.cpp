/*
 * Draws the combat effects on transparent canvases and stores them in the sink under "images/fx/".
 * Most are layered from back to front, with a coloured glow, then a body, then a white core,
 * because later fills cover earlier ones. GenerateGameResources looks up several of these pictures
 * by name, so this has to run first and the names must stay in step.
 */
#include <cmath>

#include "engine/art/ArtContent.h"
#include "engine/art/Painter.h"

namespace mageborn::engine::art {

void GenerateEffects(AssetSink& sink) {
  const std::string d = "images/fx/";
  // White-cored art so the game can tint by the skill's colour; a few ready-made colours too.
  auto spark = [](Color c) {
    // Two four-pointed stars of different length and angle make long and short rays around a white
    // core.
    Canvas s(96, 96);
    Painter p(s);
    p.Glow(Shape::Circle({48, 48}, 16), c.WithAlpha(0.6f), 20);
    s.Fill(Shape::Star({48, 48}, 4, 44, 7), c);
    s.Fill(Shape::Star({48, 48}, 4, 28, 5, -45), Lighter(c, 0.5f));
    s.Fill(Shape::Circle({48, 48}, 9), Color::White());
    return s;
  };
  sink.Png(d + "hit_spark", spark(Color::White()));
  // The first entry fixes the list's type as a pair of C strings, which lets the others be bare
  // braces.
  for (auto [n, c] : {std::pair{"red", "ff5a3a"},
                      {"yellow", "ffd23a"},
                      {"blue", "5ab8ff"},
                      {"purple", "c86aff"},
                      {"green", "6aff7a"}})
    sink.Png(d + "hit_spark_" + std::string(n), spark(Hex(c)));
  Canvas slash(192, 128);
  Painter ps(slash);
  // A crescent: the second curve, shifted right and down, is cut out of the first.
  Shape arc =
      Shape::Curve({20, 110}, {60, 4}, {180, 30}, 2, 12).Subtract(Shape::Curve({34, 118}, {70, 26}, {184, 46}, 2, 10));
  ps.Glow(arc, Hex("bfe8ff").WithAlpha(0.5f), 6);
  slash.Fill(arc, Color::White());
  sink.Png(d + "slash_arc", slash);
  Canvas fire(128, 64);
  Painter pf(fire);
  pf.Glow(Shape::Curve({20, 32}, {60, 30}, {100, 32}, 3, 22), Hex("ff7a1a").WithAlpha(0.6f), 10);
  fire.Fill(Shape::Curve({20, 32}, {60, 30}, {100, 32}, 3, 20), Hex("ff9a3a"));
  fire.Fill(Shape::Curve({40, 32}, {70, 31}, {100, 32}, 2, 12), Hex("ffe07a"));
  fire.Fill(Shape::Circle({98, 32}, 8), Color::White());
  sink.Png(d + "fireball", fire);
  Canvas ring(192, 192);
  Painter pr(ring);
  Shape band = Shape::Circle({96, 96}, 84).Subtract(Shape::Circle({96, 96}, 64));
  pr.Glow(band, Hex("ffd08a").WithAlpha(0.5f), 8);
  // The band is 20 px wide, so a softness of 10 reaches full strength just on its middle line and
  // fades to both edges.
  ring.Fill(band, Color::White(), 0.9f, 10);
  sink.Png(d + "explosion_ring", ring);
  Canvas bolt(64, 192);
  Painter pb(bolt);
  Shape zig = Shape::Polygon({{40, 0}, {16, 84}, {34, 84}, {20, 192}, {52, 70}, {32, 70}, {50, 0}});
  pb.Glow(zig, Hex("fff27a").WithAlpha(0.6f), 8);
  bolt.Fill(zig, Hex("fffbd0"));
  sink.Png(d + "lightning", bolt);
  Canvas ice(96, 96);
  Painter pi(ice);
  // Each diamond is symmetric about the centre, so turns of 0, 60 and 120 degrees give six points.
  for (int i = 0; i < 3; ++i)
    pi.Part(Shape::Polygon({{48, 6}, {60, 48}, {48, 90}, {36, 48}}).Rotated(i * 60.0f, {48, 48}),
            Hex("bfefff").WithAlpha(0.9f), {.outline = 2, .gloss = true});
  sink.Png(d + "ice_shard", ice);
  // Three strokes stacked 40 px apart. Both ends move in by 8 px per step, so their spans shrink
  // from 100 to 84 to 68 px towards the top.
  Canvas wind(160, 160);
  for (int i = 0; i < 3; ++i)
    wind.Fill(
        Shape::Curve({30.0f + i * 8, 120.0f - i * 40}, {80, 150.0f - i * 40}, {130.0f - i * 8, 110.0f - i * 40}, 2, 7),
        Hex("e0fff0"), 0.8f);
  sink.Png(d + "whirlwind", wind);
  Canvas trail(256, 48);
  Painter pt(trail);
  // The glow is a plain bar, while the bolt above it is a closed zigzag: the points run left to
  // right and return about 4 px away, which gives a thin line with pointed ends.
  pt.Glow(Shape::RoundRect({8, 18, 240, 12}, 6), Hex("ffe04a").WithAlpha(0.7f), 10);
  trail.Fill(
      Shape::Polygon(
          {{8, 24}, {60, 14}, {110, 30}, {160, 16}, {210, 30}, {248, 24}, {210, 26}, {160, 20}, {110, 34}, {60, 18}}),
      Hex("fffbd0"));
  sink.Png(d + "lightning_floor_trail", trail);
  Canvas level(256, 128);
  Painter pl(level);
  // Seen at a slant, the ring is 20 px thick at the sides but 8 px at front and back.
  Shape lr = Shape::Ellipse({128, 96}, {120, 28}).Subtract(Shape::Ellipse({128, 96}, {100, 20}));
  pl.Glow(lr, Hex("ffe07a").WithAlpha(0.6f), 10);
  level.Fill(lr, Hex("fff6c0"));
  for (int i = 0; i < 6; ++i)
    level.Fill(Shape::Capsule({30.0f + i * 40, 96}, {30.0f + i * 40, 20.0f + (i % 2) * 20}, 2.5f), Hex("fff6c0"), 0.5f);
  sink.Png(d + "levelup_ring", level);
  // Three frames of a dispersing puff: the scale g goes 1, 1.25, 1.5 while alpha goes 1, 0.75,
  // 0.5.
  for (int f = 0; f < 3; ++f) {
    Canvas puff(128, 128);
    Painter pp(puff);
    float g = 1.0f + f * 0.25f;
    // Offsets grow with g too, so the circles drift apart; the left one moves from x = 42 to x =
    // 31 by the last frame.
    for (Vec2 o : {Vec2{-22, 8}, Vec2{20, 10}, Vec2{0, -16}, Vec2{0, 14}})
      pp.Part(Shape::Circle({64 + o.x * g, 64 + o.y * g}, 22 * g * 0.8f), Hex("d8d0e0").WithAlpha(1.0f - f * 0.25f),
              {.outline = 2, .shade = 0.25f});
    sink.Png(d + "smoke_puff_" + std::to_string(f), puff);
  }
  Canvas drop(64, 64);
  Painter pd(drop);
  pd.Glow(Shape::Circle({32, 34}, 14), Hex("c85aff").WithAlpha(0.5f), 8);
  // The inner radius 17 is close to the outer 20, so the star reads as a chunky gem rather than a
  // spark.
  pd.Part(Shape::Star({32, 34}, 4, 20, 17, -45), Hex("c85aff"), {.gloss = true});
  sink.Png(d + "magic_stone_drop", drop);
  Canvas glint(48, 48);
  glint.Fill(Shape::Star({24, 24}, 4, 22, 3), Color::White());
  glint.Fill(Shape::Circle({24, 24}, 4), Color::White(), 1, 4);
  sink.Png(d + "glint", glint);
  Canvas dot(32, 32);
  // Softness equals the radius, so the dot is full at its centre and fades all the way to the rim.
  dot.Fill(Shape::Circle({16, 16}, 15), Color::White(), 1, 15);
  sink.Png(d + "particle_dot", dot);
  Canvas star(32, 32);
  star.Fill(Shape::Star({16, 16}, 5, 15, 6), Color::White());
  sink.Png(d + "particle_star", star);
  Canvas feather(48, 96);
  // The ellipse trims the curved stroke to a rounded feather outline.
  Painter(feather).Part(Shape::Curve({24, 90}, {14, 48}, {26, 6}, 3, 12).Intersect(Shape::Ellipse({22, 48}, {14, 44})),
                        Hex("fffaf0"), {.outline = 1.5f});
  sink.Png(d + "feather", feather);
}

}  // namespace mageborn::engine::art
