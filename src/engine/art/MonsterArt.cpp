/*
 * Builds one animated rig per monster kind, each with a default, a "flash" and a "hard" skin. A
 * function per kind paints its parts and returns a description: bones, parts with their pivots,
 * where the horns go and how large the aura is. GenerateMonsters turns each description into a
 * rig, adds the flash silhouettes, horns and aura itself, and lets Animate choose keyframes.
 * Animate goes by the flyer flag and by bone names, so a new kind gets its motion by using the
 * same names. Parts are painted mostly in pale neutrals because the game multiplies a colour over
 * them.
 */
#include <functional>

#include "engine/art/ArtContent.h"
#include "engine/art/Painter.h"
#include "engine/art/RigBuilder.h"

namespace mageborn::engine::art {
namespace {

constexpr float kPpu = 128;
// Light neutral colours: the game tints monsters by the sheet's colour, which multiplies.
const Color kBody = Hex("eeeef2");
// A step darker than kBody, so parts stay distinct after tinting. With a tint channel of 200,
// kBody (238 of 255) gives about 187 and kPale (214 of 255) about 168.
const Color kPale = Hex("d6d6de");
// For mouths, cracks and other marks; being dark already, it stays dark under a tint.
const Color kDark = Hex("4a4458");

// Draws a pair of eyes that look left: pupil and glint are shifted that way by fractions of r. The
// pupil stays inside the white, since its shift of about 0.32 r plus its radius of 0.55 r is less
// than r. For an eye at (44, 62) with r 8 the pupil is centred on (41.6, 62.8) with radius 4.4.
void Eyes(Canvas& c, Vec2 left, Vec2 right, float r, bool angry = false) {
  Painter p(c);
  for (Vec2 e : {left, right}) {
    p.Flat(Shape::Circle(e, r), Color::White(), 1.5f);
    c.Fill(Shape::Circle({e.x - r * 0.3f, e.y + r * 0.1f}, r * 0.55f), Hex("22162e"));
    c.Fill(Shape::Circle({e.x - r * 0.5f, e.y - r * 0.2f}, r * 0.2f), Color::White());
  }
  if (angry) {
    // The brows slope down towards each other for the frown. With eyes at x 50 and 76, y 48 and r
    // 7, the left brow falls from y 38.2 to 41.7 and the right one mirrors it.
    c.Fill(Shape::Capsule({left.x - r, left.y - r * 1.4f}, {left.x + r, left.y - r * 0.9f}, 1.8f), Hex("22162e"));
    c.Fill(Shape::Capsule({right.x - r, right.y - r * 0.9f}, {right.x + r, right.y - r * 1.4f}, 1.8f), Hex("22162e"));
  }
}

// One picture and the bone it hangs on. The slot name doubles as the attachment name and the file
// name, so it has to be unique within a kind or one picture would replace another. The pivot is
// the pixel of the canvas that sits on the bone, counted from the top left with y down; the offset
// is in world units with y up.
struct PartSpec {
  std::string slot, bone;
  Canvas canvas;
  Vec2 pivot;
  Vec2 offset;
};

// The recipe for one monster, filled in by the functions below and read by Animate and
// GenerateMonsters. The name becomes part of the rig name and of the picture folder, so two kinds
// must not share one.
struct Kind {
  std::string name;
  bool flyer = false;
  // Parents come before their children, and root is left out because GenerateMonsters adds it
  // first. A kind needs a bone called body, since the aura slot and several tracks use it without
  // checking. The names wingL, footL, arm, head, tail, fistL, core and cap switch on further
  // tracks in Animate.
  std::vector<std::tuple<std::string, std::string, Vec2>> bones;  // name, parent, position
  // The order is the drawing order, back to front.
  std::vector<PartSpec> parts;
  std::string hornBone;
  // Measured in world units from hornBone to the point midway between the horn roots.
  Vec2 hornOffset;
  // In world units. Kinds that don't set it keep 0.5, which is 64 px.
  float auraRadius = 0.5f;
};

// An ellipse that fills the canvas up to a 3 px margin, used for feet and hands. A 38 by 24 limb
// is centred on (19, 12) with radii 16 and 9.
Canvas Limb(int w, int h, Color c, float r) {
  Canvas cv(w, h);
  Painter(cv).Part(Shape::Ellipse({w / 2.0f, h / 2.0f}, {w / 2.0f - 3, h / 2.0f - 3}).Grow(r - r), c, {.depth = 0.3f});
  return cv;
}

// The simplest kind: one body part on one bone, with neither feet nor head. It gets its life from
// the squash and stretch that Animate gives to ground kinds.
Kind Slime() {
  Kind k{"slime"};
  k.bones = {{"body", "root", {0, 0}}};
  Canvas c(120, 100);
  Painter p(c);
  Shape blob = Shape::Polygon({{60, 8}, {96, 50}, {112, 84}, {104, 94}, {16, 94}, {8, 84}, {24, 50}})
                   .Union(Shape::Ellipse({60, 70}, {52, 25}));
  p.Part(blob, kBody, {.gloss = true});
  Eyes(c, {44, 62}, {72, 62}, 8);
  c.Fill(Shape::Curve({52, 78}, {58, 84}, {64, 78}, 1.6f, 1.6f), kDark);
  // The pivot lies just under the blob's lower edge at y 95, so the squash pushes it down onto the
  // ground and not towards its middle.
  k.parts.push_back({"body", "body", c, {60, 96}, {}});
  k.hornBone = "body";
  // About 79 px above the bone, while the tip of the blob is 88 px above it.
  k.hornOffset = {0, 0.62f};
  return k;
}

Kind Goblin() {
  Kind k{"goblin"};
  k.bones = {{"body", "root", {0, 0.16f}},
             {"head", "body", {0, 0.42f}},
             {"arm", "body", {-0.3f, 0.22f}},
             {"footL", "root", {-0.14f, 0.08f}},
             {"footR", "root", {0.14f, 0.08f}}};
  Canvas body(84, 76);
  Painter(body).Part(Shape::RoundRect({10, 6, 64, 66}, 24), kPale);
  Painter(body).Part(Shape::RoundRect({14, 44, 56, 14}, 4), Hex("a89a88"), {.outline = 1.5f});
  Canvas head(130, 96);
  Painter ph(head);
  // Ears go before the head so that the head covers where they join.
  ph.Part(Shape::Polygon({{30, 40}, {4, 22}, {28, 56}}), kBody, {.outline = 2.5f});
  ph.Part(Shape::Polygon({{100, 40}, {126, 22}, {102, 56}}), kBody, {.outline = 2.5f});
  ph.Part(Shape::Ellipse({65, 52}, {40, 36}), kBody);
  Eyes(head, {50, 48}, {76, 48}, 7, true);
  ph.Part(Shape::Ellipse({58, 64}, {9, 7}), kPale, {.outline = 2});
  head.Fill(Shape::RoundRect({48, 74, 30, 5}, 2), kDark);
  Canvas club(40, 110);
  Painter pc(club);
  pc.Part(Shape::Capsule({20, 100}, {20, 50}, 5), Hex("b08a66"));
  pc.Part(Shape::Ellipse({20, 32}, {14, 26}), Hex("c49a72"), {.depth = 0.25f});
  k.parts.push_back({"footL", "footL", Limb(38, 24, kPale, 0), {19, 16}, {}});
  k.parts.push_back({"footR", "footR", Limb(38, 24, kPale, 0), {19, 16}, {}});
  k.parts.push_back({"body", "body", body, {42, 70}, {}});
  k.parts.push_back({"head", "head", head, {65, 86}, {}});
  k.parts.push_back({"club", "arm", club, {20, 90}, {}});
  // Comes after the club on the same bone, so the fist closes over the handle and swings with it.
  k.parts.push_back({"hand", "arm", Limb(26, 26, kBody, 0), {13, 13}, {}});
  k.hornBone = "head";
  k.hornOffset = {0, 0.58f};
  return k;
}

// A flyer hung at 0.6 above the root. Its body pivot is the centre of the circle, not the lower
// edge as on the ground kinds, because it bobs in the air and has no ground contact to keep.
Kind Bat() {
  Kind k{"bat", true};
  k.bones = {{"body", "root", {0, 0.6f}}, {"wingL", "body", {-0.2f, 0.05f}}, {"wingR", "body", {0.2f, 0.05f}}};
  Canvas body(90, 90);
  Painter pb(body);
  pb.Part(Shape::Polygon({{22, 30}, {26, 4}, {40, 22}}), kBody, {.outline = 2.5f});
  pb.Part(Shape::Polygon({{68, 30}, {64, 4}, {50, 22}}), kBody, {.outline = 2.5f});
  pb.Part(Shape::Circle({45, 50}, 30), kBody, {.gloss = true});
  Eyes(body, {34, 46}, {56, 46}, 7);
  body.Fill(Shape::Polygon({{36, 64}, {42, 64}, {39, 72}}), Color::White());
  body.Fill(Shape::Polygon({{48, 64}, {54, 64}, {51, 72}}), Color::White());
  auto wing = [](bool left) {
    Canvas w(100, 80);
    // One outline serves both wings: ox is the shoulder's x and s the direction in which the wing
    // spreads. The point at 92 px falls on x 96 - 92 = 4 for the left wing and on 4 + 92 = 96 for
    // the right.
    float s = left ? 1.0f : -1.0f, ox = left ? 96.0f : 4.0f;
    Shape shape = Shape::Polygon({{ox, 20},
                                  {ox - s * 50, 6},
                                  {ox - s * 92, 30},
                                  {ox - s * 76, 44},
                                  {ox - s * 60, 38},
                                  {ox - s * 46, 60},
                                  {ox - s * 30, 48},
                                  {ox - s * 10, 56}});
    Painter(w).Part(shape, kPale, {.depth = 0.12f});
    return w;
  };
  // Each wing pivots near its shoulder, x 96 on the left and x 4 on the right, so it flaps from
  // the body. The wings come before the body and lie behind it.
  k.parts.push_back({"wingL", "wingL", wing(true), {96, 24}, {}});
  k.parts.push_back({"wingR", "wingR", wing(false), {4, 24}, {}});
  k.parts.push_back({"body", "body", body, {45, 50}, {}});
  k.hornBone = "body";
  k.hornOffset = {0, 0.3f};
  k.auraRadius = 0.45f;
  return k;
}

// Painted in its own bone colour where other kinds use kBody, and with red points of light in dark
// sockets in place of the shared eyes.
Kind Skeleton() {
  Kind k{"skeleton"};
  k.bones = {{"body", "root", {0, 0.18f}},
             {"head", "body", {0, 0.4f}},
             {"arm", "body", {-0.26f, 0.26f}},
             {"footL", "root", {-0.12f, 0.06f}},
             {"footR", "root", {0.12f, 0.06f}}};
  Color bone = Hex("f4f0e6");
  Canvas ribs(76, 76);
  Painter pr(ribs);
  pr.Part(Shape::RoundRect({34, 4, 8, 70}, 4), bone, {.outline = 2});
  // Each rib starts 3 px further in and is 6 px shorter than the one above, which keeps them
  // centred on the spine at x 38: 12 + 26, 15 + 23 and 18 + 20.
  for (int i = 0; i < 3; ++i)
    pr.Part(Shape::RoundRect({12.0f + i * 3, 12.0f + i * 16, 52.0f - i * 6, 8}, 4), bone, {.outline = 2});
  Canvas skull(90, 84);
  Painter ps(skull);
  ps.Part(Shape::Circle({45, 38}, 32).Union(Shape::RoundRect({26, 50, 38, 26}, 8)), bone);
  ps.Flat(Shape::Ellipse({33, 40}, {9, 10}), Hex("2a1f36"));
  ps.Flat(Shape::Ellipse({57, 40}, {9, 10}), Hex("2a1f36"));
  skull.Fill(Shape::Circle({33, 41}, 3), Hex("ff5a5a"));
  skull.Fill(Shape::Circle({57, 41}, 3), Hex("ff5a5a"));
  for (int i = 0; i < 4; ++i) skull.Fill(Shape::RoundRect({32.0f + i * 7, 66, 3, 8}, 1), Hex("2a1f36"));
  Canvas club(30, 100);
  Painter pc(club);
  pc.Part(Shape::Capsule({15, 90}, {15, 14}, 4).Union(Shape::Circle({9, 10}, 6)).Union(Shape::Circle({21, 10}, 6)),
          bone);
  k.parts.push_back({"footL", "footL", Limb(34, 20, bone, 0), {17, 12}, {}});
  k.parts.push_back({"footR", "footR", Limb(34, 20, bone, 0), {17, 12}, {}});
  k.parts.push_back({"body", "body", ribs, {38, 74}, {}});
  k.parts.push_back({"head", "head", skull, {45, 78}, {}});
  k.parts.push_back({"club", "arm", club, {15, 80}, {}});
  k.hornBone = "head";
  k.hornOffset = {0, 0.55f};
  return k;
}

// Seen from the side: both wings and the tail are attached to the right of the centre, behind the
// back of a creature that looks left. The two wings therefore use the same drawing without
// mirroring.
Kind Imp() {
  Kind k{"imp", true};
  k.bones = {{"body", "root", {0, 0.55f}},
             {"wingL", "body", {0.16f, 0.12f}},
             {"wingR", "body", {0.28f, 0.1f}},
             {"tail", "body", {0.24f, -0.2f}}};
  Canvas body(100, 100);
  Painter pb(body);
  pb.Part(Shape::Curve({26, 30}, {18, 14}, {30, 4}, 6, 1.5f), Hex("d8d0c8"), {.outline = 2});
  pb.Part(Shape::Curve({70, 30}, {78, 14}, {66, 4}, 6, 1.5f), Hex("d8d0c8"), {.outline = 2});
  pb.Part(Shape::Ellipse({48, 56}, {36, 38}), kBody, {.gloss = true});
  Eyes(body, {36, 50}, {58, 50}, 7, true);
  body.Fill(Shape::Curve({36, 70}, {48, 78}, {60, 70}, 2, 2), kDark);
  auto wing = [] {
    Canvas w(70, 60);
    Painter(w).Part(Shape::Polygon({{6, 50}, {20, 8}, {66, 4}, {50, 22}, {56, 34}, {36, 36}}), kPale, {.depth = 0.15f});
    return w;
  };
  Canvas tail(70, 50);
  Painter(tail).Part(
      Shape::Curve({4, 8}, {30, 44}, {58, 22}, 4, 2).Union(Shape::Polygon({{52, 14}, {68, 16}, {60, 32}})), kPale);
  k.parts.push_back({"wingR", "wingR", wing(), {8, 48}, {}});
  k.parts.push_back({"tail", "tail", tail, {6, 8}, {}});
  k.parts.push_back({"body", "body", body, {48, 56}, {}});
  // Last in the list, so this wing lies in front of the body while wingR lies behind it.
  k.parts.push_back({"wingL", "wingL", wing(), {8, 48}, {}});
  k.hornBone = "body";
  k.hornOffset = {0, 0.34f};
  return k;
}

// The fists hang on the body and the feet on the root, so the fists follow the body's squash and
// hop while the feet keep their own steps. There are no arms; the fists float beside the torso.
Kind Golem() {
  Kind k{"golem"};
  k.bones = {{"body", "root", {0, 0.2f}},
             {"fistL", "body", {-0.46f, 0.3f}},
             {"fistR", "body", {0.46f, 0.3f}},
             {"footL", "root", {-0.2f, 0.08f}},
             {"footR", "root", {0.2f, 0.08f}}};
  Canvas body(140, 130);
  Painter pb(body);
  Shape torso = Shape::Polygon({{20, 30}, {50, 6}, {98, 8}, {126, 34}, {118, 112}, {24, 118}});
  pb.Part(torso.Grow(-4).Grow(4), kPale, {.depth = 0.12f});
  body.Fill(Shape::Curve({40, 60}, {52, 76}, {44, 96}, 1.8f, 1), kDark, 0.7f);
  body.Fill(Shape::Curve({96, 40}, {90, 60}, {104, 80}, 1.8f, 1), kDark, 0.7f);
  // The glow goes first and the two eyes are filled on top of it. Its box is centred on (70, 43),
  // midway between them.
  Painter(body).Glow(Shape::RoundRect({44, 36, 52, 14}, 6), Hex("ffe680").WithAlpha(0.6f), 5);
  body.Fill(Shape::Circle({56, 43}, 6), Hex("fff2a0"));
  body.Fill(Shape::Circle({84, 43}, 6), Hex("fff2a0"));
  Canvas fist(60, 60);
  Painter(fist).Part(Shape::RoundRect({6, 6, 48, 48}, 14), kBody);
  Canvas foot(56, 30);
  Painter(foot).Part(Shape::RoundRect({4, 4, 48, 22}, 8), kPale);
  k.parts.push_back({"footL", "footL", foot, {28, 20}, {}});
  k.parts.push_back({"footR", "footR", foot, {28, 20}, {}});
  k.parts.push_back({"fistR", "fistR", fist, {30, 30}, {}});
  k.parts.push_back({"body", "body", body, {72, 122}, {}});
  // The same fist picture as fistR, but listed after the body so that it lies in front.
  k.parts.push_back({"fistL", "fistL", fist, {30, 30}, {}});
  k.hornBone = "body";
  k.hornOffset = {0, 0.92f};
  k.auraRadius = 0.75f;
  return k;
}

// A flame with a separate light inside it. The light has a bone of its own, which lets Animate
// pulse it while the flame around it keeps its size.
Kind Wisp() {
  Kind k{"wisp", true};
  k.bones = {{"body", "root", {0, 0.6f}}, {"core", "body", {0, -0.04f}}};
  Canvas flame(100, 120);
  Painter pf(flame);
  Shape f = Shape::Circle({50, 80}, 34)
                .Union(Shape::Curve({50, 70}, {30, 40}, {58, 6}, 28, 2))
                .Union(Shape::Curve({70, 70}, {82, 44}, {74, 22}, 12, 2));
  pf.Glow(f, Color::White().WithAlpha(0.5f), 8);
  pf.Part(f, kBody, {.shade = 0.25f});
  Eyes(flame, {40, 80}, {60, 80}, 6);
  Canvas core(40, 40);
  Painter(core).Glow(Shape::Circle({20, 20}, 8), Color::White().WithAlpha(0.8f), 8);
  k.parts.push_back({"body", "body", flame, {50, 80}, {}});
  // Listed after the body so that the light shines over the flame and is not covered by it.
  k.parts.push_back({"core", "core", core, {20, 20}, {}});
  k.hornBone = "body";
  k.hornOffset = {0, 0.38f};
  return k;
}

// Stem and cap are separate parts so that the cap can sway in the walk. The horns are attached to
// the cap bone and sway along.
Kind Mushroom() {
  Kind k{"mushroom"};
  k.bones = {{"body", "root", {0, 0.1f}},
             {"cap", "body", {0, 0.4f}},
             {"footL", "root", {-0.12f, 0.06f}},
             {"footR", "root", {0.12f, 0.06f}}};
  Canvas stem(80, 70);
  Painter(stem).Part(Shape::RoundRect({16, 4, 48, 62}, 20), Hex("fff6e6"));
  Eyes(stem, {30, 30}, {50, 30}, 6);
  stem.Fill(Shape::Curve({34, 46}, {40, 52}, {46, 46}, 1.6f, 1.6f), kDark);
  Canvas cap(140, 80);
  Painter pc(cap);
  // The ellipse would reach down to y 92; cutting it at y 70 gives the cap a flat underside, and
  // the brim added below ends at the same height.
  Shape dome = Shape::Ellipse({70, 52}, {64, 40}).Intersect(Shape::RoundRect({0, 0, 140, 70}, 0));
  pc.Part(dome.Union(Shape::RoundRect({8, 56, 124, 14}, 7)), kBody, {.gloss = true});
  for (Vec2 s : {Vec2{40, 36}, Vec2{78, 24}, Vec2{104, 44}, Vec2{64, 54}})
    pc.Flat(Shape::Ellipse(s, {10, 7}), Hex("fffaf0"), 1.5f);
  k.parts.push_back({"footL", "footL", Limb(30, 20, kPale, 0), {15, 12}, {}});
  k.parts.push_back({"footR", "footR", Limb(30, 20, kPale, 0), {15, 12}, {}});
  k.parts.push_back({"body", "body", stem, {40, 66}, {}});
  // The cap turns about the middle of its underside. Its bone is 0.4 units, about 51 px, above the
  // stem's pivot at y 66, which puts it near y 15 of the stem, so the stem's top is tucked under
  // the cap.
  k.parts.push_back({"cap", "cap", cap, {70, 66}, {}});
  k.hornBone = "cap";
  k.hornOffset = {0, 0.52f};
  return k;
}

// Side view with two paws standing in for four. The body lies between them: footR is listed before
// it and footL after it, which gives depth with a single paw picture.
Kind Wolf() {
  Kind k{"wolf"};
  k.bones = {{"body", "root", {0, 0.3f}},
             {"head", "body", {-0.52f, 0.22f}},
             {"tail", "body", {0.6f, 0.12f}},
             {"footL", "root", {-0.4f, 0.08f}},
             {"footR", "root", {0.36f, 0.08f}}};
  Canvas body(170, 90);
  Painter pb(body);
  pb.Part(Shape::Ellipse({85, 46}, {76, 34}), kPale, {.depth = 0.14f});
  body.Fill(Shape::Ellipse({80, 60}, {50, 14}), kBody, 0.8f);
  Canvas head(110, 100);
  Painter ph(head);
  ph.Part(Shape::Polygon({{62, 26}, {74, 2}, {84, 30}}), kPale, {.outline = 2.5f});
  ph.Part(Shape::Polygon({{36, 28}, {44, 4}, {58, 28}}), kPale, {.outline = 2.5f});
  ph.Part(Shape::Ellipse({60, 50}, {40, 30}).Union(Shape::RoundRect({4, 46, 56, 28}, 12)), kBody);
  ph.Flat(Shape::Circle({10, 56}, 7), kDark);
  Eyes(head, {46, 44}, {70, 44}, 6, true);
  // Three fangs 12 px apart, starting at x 14, 26 and 38 along the lower edge of the muzzle.
  for (int i = 0; i < 3; ++i)
    head.Fill(Shape::Polygon({{14.0f + i * 12, 74}, {20.0f + i * 12, 74}, {17.0f + i * 12, 82}}), Color::White());
  Canvas tail(90, 50);
  Painter(tail).Part(Shape::Curve({6, 30}, {40, 8}, {84, 18}, 12, 4), kPale);
  Canvas paw(40, 46);
  Painter(paw).Part(Shape::RoundRect({8, 4, 24, 38}, 10), kBody, {.outline = 2});
  k.parts.push_back({"tail", "tail", tail, {6, 30}, {}});
  k.parts.push_back({"footR", "footR", paw, {20, 40}, {}});
  k.parts.push_back({"body", "body", body, {85, 80}, {}});
  k.parts.push_back({"footL", "footL", paw, {20, 40}, {}});
  k.parts.push_back({"head", "head", head, {60, 86}, {}});
  k.hornBone = "head";
  k.hornOffset = {0.05f, 0.5f};
  k.auraRadius = 0.7f;
  return k;
}

// The crown is a separate bone high on the trunk. Animate has no track for that name, so the crown
// moves with the body alone, and the horns on it do the same.
Kind Treant() {
  Kind k{"treant"};
  k.bones = {{"body", "root", {0, 0.14f}},
             {"crown", "body", {0, 1.05f}},
             {"arm", "body", {-0.4f, 0.62f}},
             {"footL", "root", {-0.18f, 0.06f}},
             {"footR", "root", {0.18f, 0.06f}}};
  Color bark = Hex("d8c8b4");
  Canvas trunk(120, 150);
  Painter pt(trunk);
  pt.Part(Shape::Polygon({{30, 6}, {90, 6}, {100, 120}, {112, 146}, {8, 146}, {20, 120}}), bark, {.depth = 0.12f});
  for (int i = 0; i < 3; ++i)
    trunk.Fill(Shape::Curve({40.0f + i * 20, 20}, {36.0f + i * 20, 70}, {44.0f + i * 20, 130}, 1.5f, 1), kDark, 0.5f);
  trunk.Fill(Shape::Ellipse({60, 96}, {22, 8}), kDark);
  Eyes(trunk, {44, 62}, {76, 62}, 8, true);
  Canvas crown(190, 130);
  Painter pc(crown);
  // Each circle gets its own outline and shading, so the overlapping lobes read as clumps of
  // leaves; the later ones cover the earlier. Joining them into one shape first would leave a
  // single outer contour.
  for (Vec2 c : {Vec2{60, 74}, Vec2{130, 74}, Vec2{95, 48}, Vec2{40, 96}, Vec2{150, 96}, Vec2{95, 92}})
    pc.Part(Shape::Circle(c, 40), kBody, {.outline = 2.5f, .shade = 0.3f});
  Canvas branch(40, 110);
  Painter(branch).Part(
      Shape::Curve({20, 104}, {10, 60}, {26, 10}, 8, 3).Union(Shape::Curve({18, 50}, {4, 36}, {2, 20}, 3, 2)), bark);
  k.parts.push_back({"footL", "footL", Limb(44, 26, bark, 0), {22, 16}, {}});
  k.parts.push_back({"footR", "footR", Limb(44, 26, bark, 0), {22, 16}, {}});
  k.parts.push_back({"arm", "arm", branch, {20, 100}, {}});
  k.parts.push_back({"body", "body", trunk, {60, 146}, {}});
  k.parts.push_back({"crown", "crown", crown, {95, 110}, {}});
  k.hornBone = "crown";
  k.hornOffset = {0, 0.7f};
  k.auraRadius = 0.8f;
  return k;
}

// A flyer without wings: it gets the floating bob, and its arm swings the scythe in the walk.
// Animate has no track for the hood, which follows the body.
Kind Reaper() {
  Kind k{"reaper", true};
  k.bones = {{"body", "root", {0, 0.7f}}, {"hood", "body", {0, 0.62f}}, {"arm", "body", {-0.36f, 0.3f}}};
  Canvas robe(130, 170);
  Painter pr(robe);
  pr.Part(Shape::Polygon(
              {{40, 10}, {90, 10}, {118, 130}, {100, 150}, {84, 136}, {66, 164}, {48, 136}, {28, 152}, {12, 130}}),
          kPale, {.depth = 0.14f});
  Canvas hood(100, 100);
  Painter ph(hood);
  ph.Part(Shape::Polygon({{50, 4}, {92, 60}, {84, 96}, {16, 96}, {8, 60}}), kPale);
  // A dark opening in the hood with two lights for eyes, so there is no face to draw.
  hood.Fill(Shape::Ellipse({50, 64}, {26, 26}), Hex("1a1024"));
  hood.Fill(Shape::Circle({40, 62}, 5), Hex("9affe0"));
  hood.Fill(Shape::Circle({60, 62}, 5), Hex("9affe0"));
  Canvas scythe(110, 160);
  Painter pscy(scythe);
  pscy.Part(Shape::Capsule({70, 154}, {70, 14}, 4), Hex("b08a66"));
  pscy.Part(Shape::Curve({70, 16}, {30, 4}, {6, 40}, 10, 2), Hex("f0f2f8"), {.gloss = true});
  k.parts.push_back({"body", "body", robe, {65, 90}, {}});
  k.parts.push_back({"hood", "hood", hood, {50, 90}, {}});
  k.parts.push_back({"scythe", "arm", scythe, {70, 120}, {}});
  // Same bone as the scythe and listed after it, so the hand covers the shaft at the bone's
  // position and stays there as the arm turns.
  k.parts.push_back({"hand", "arm", Limb(24, 24, Hex("f4f0e6"), 0), {12, 12}, {}});
  k.hornBone = "hood";
  k.hornOffset = {0, 0.5f};
  k.auraRadius = 0.7f;
  return k;
}

// Torso, helmet and feet share the steel colour; the sword sits on the arm bone. The shield has a
// bone of its own without a track in Animate, so it is carried along by the body.
Kind Knight() {
  Kind k{"knight"};
  k.bones = {{"body", "root", {0, 0.3f}},      {"head", "body", {0, 0.7f}},        {"arm", "body", {-0.38f, 0.42f}},
             {"shield", "body", {0.3f, 0.3f}}, {"footL", "root", {-0.16f, 0.08f}}, {"footR", "root", {0.16f, 0.08f}}};
  Color steel = Hex("e6e8f0");
  Canvas torso(110, 120);
  Painter pt(torso);
  pt.Part(Shape::Polygon({{14, 10}, {96, 10}, {88, 104}, {22, 104}}), steel, {.gloss = true});
  pt.Part(Shape::RoundRect({18, 80, 74, 18}, 6), kPale, {.outline = 2});
  Canvas helm(96, 96);
  Painter ph(helm);
  ph.Part(Shape::RoundRect({10, 14, 76, 76}, 26), steel, {.gloss = true});
  helm.Fill(Shape::RoundRect({20, 44, 56, 10}, 4), Hex("1a1024"));
  helm.Fill(Shape::Circle({36, 49}, 3), Hex("ff5a3a"));
  helm.Fill(Shape::Circle({60, 49}, 3), Hex("ff5a3a"));
  ph.Part(Shape::Curve({48, 16}, {60, 2}, {84, 4}, 6, 3), Hex("ff9a9a"), {.outline = 2});
  Canvas sword(36, 140);
  Painter ps(sword);
  ps.Part(Shape::Polygon({{18, 4}, {28, 20}, {26, 104}, {10, 104}, {8, 20}}), Hex("f4f6ff"), {.gloss = true});
  ps.Part(Shape::RoundRect({2, 104, 32, 8}, 3), Hex("e8b84a"), {.outline = 2});
  ps.Part(Shape::RoundRect({12, 112, 12, 24}, 4), Hex("8a5a3a"), {.outline = 2});
  Canvas shield(70, 90);
  Painter(shield).Part(Shape::Polygon({{6, 8}, {64, 8}, {60, 54}, {35, 86}, {10, 54}}), kPale, {.depth = 0.2f});
  k.parts.push_back({"footL", "footL", Limb(40, 26, steel, 0), {20, 16}, {}});
  k.parts.push_back({"footR", "footR", Limb(40, 26, steel, 0), {20, 16}, {}});
  // Listed before the torso, so the torso covers the shield's inner edge.
  k.parts.push_back({"shield", "shield", shield, {35, 45}, {}});
  k.parts.push_back({"body", "body", torso, {55, 110}, {}});
  k.parts.push_back({"head", "head", helm, {48, 88}, {}});
  // The pivot is the middle of the grip, which runs from y 112 to 136, so the sword turns in the
  // hand.
  k.parts.push_back({"sword", "arm", sword, {18, 124}, {}});
  k.hornBone = "head";
  k.hornOffset = {0, 0.62f};
  k.auraRadius = 0.75f;
  return k;
}

// A side view facing left, with the head bone far to the left of the body and the tail far to the
// right.
Kind Wyvern() {
  Kind k{"wyvern", true};
  k.bones = {{"body", "root", {0, 0.7f}},
             {"head", "body", {-0.7f, 0.2f}},
             {"wingL", "body", {-0.1f, 0.2f}},
             {"wingR", "body", {0.2f, 0.2f}},
             {"tail", "body", {0.7f, -0.05f}}};
  Canvas body(170, 100);
  Painter pb(body);
  pb.Part(Shape::Ellipse({85, 52}, {70, 36}), kPale, {.gloss = true});
  body.Fill(Shape::Ellipse({80, 66}, {44, 14}), kBody, 0.85f);
  Canvas head(110, 80);
  Painter ph(head);
  ph.Part(Shape::Polygon({{70, 20}, {92, 4}, {86, 30}}), Hex("3a2a40"), {.outline = 2});
  ph.Part(Shape::Ellipse({64, 42}, {38, 26}).Union(Shape::RoundRect({6, 34, 60, 24}, 10)), kBody);
  Eyes(head, {54, 36}, {74, 36}, 6, true);
  head.Fill(Shape::Circle({14, 42}, 4), kDark);
  // Both wings have the same outline, since they are seen from the same side; the far one is just
  // painted darker to set it back.
  auto wing = [](bool front) {
    Canvas w(150, 110);
    Shape sh = Shape::Polygon({{10, 100}, {40, 10}, {146, 4}, {120, 40}, {130, 60}, {96, 64}, {100, 86}, {60, 80}});
    Painter(w).Part(sh, front ? kPale : Hex("c8c8d2"), {.depth = 0.12f});
    return w;
  };
  Canvas tail(130, 60);
  Painter(tail).Part(
      Shape::Curve({6, 20}, {60, 40}, {116, 24}, 14, 3).Union(Shape::Polygon({{104, 12}, {128, 24}, {106, 40}})),
      kPale);
  k.parts.push_back({"wingR", "wingR", wing(false), {12, 96}, {}});
  k.parts.push_back({"tail", "tail", tail, {6, 20}, {}});
  k.parts.push_back({"body", "body", body, {85, 52}, {}});
  // The pivot is on the right of the picture, where the neck would join, so the idle nod swings
  // the muzzle and not the back of the head.
  k.parts.push_back({"head", "head", head, {80, 46}, {}});
  k.parts.push_back({"wingL", "wingL", wing(true), {12, 96}, {}});
  k.hornBone = "head";
  k.hornOffset = {0, 0.3f};
  k.auraRadius = 0.8f;
  return k;
}

// Painted in a pale gold of its own in place of the neutrals. The face is part of the body picture
// and there is no head bone, so the head nod in Animate does not apply.
Kind Pig() {
  Kind k{"pig"};
  k.bones = {{"body", "root", {0, 0.08f}}, {"footL", "root", {-0.24f, 0.06f}}, {"footR", "root", {0.24f, 0.06f}}};
  Color gold = Hex("fff0c0");
  Canvas body(150, 120);
  Painter pb(body);
  pb.Part(Shape::Polygon({{36, 30}, {30, 4}, {58, 22}}), gold, {.outline = 2.5f});
  pb.Part(Shape::Polygon({{106, 30}, {114, 4}, {86, 22}}), gold, {.outline = 2.5f});
  pb.Part(Shape::Ellipse({74, 66}, {66, 48}), gold, {.gloss = true});
  pb.Part(Shape::Ellipse({44, 74}, {18, 14}), Hex("ffd8d0"), {.outline = 2});
  body.Fill(Shape::Ellipse({38, 74}, {3, 5}), kDark);
  body.Fill(Shape::Ellipse({50, 74}, {3, 5}), kDark);
  Eyes(body, {56, 50}, {82, 50}, 7);
  body.Fill(Shape::Star({108, 40}, 4, 10, 3), Color::White());
  k.parts.push_back({"footL", "footL", Limb(34, 22, gold, 0), {17, 14}, {}});
  k.parts.push_back({"footR", "footR", Limb(34, 22, gold, 0), {17, 14}, {}});
  // The pivot is level with the lower edge of the body ellipse, 66 + 48 = 114, so the squash keeps
  // that edge in place.
  k.parts.push_back({"body", "body", body, {74, 114}, {}});
  k.hornBone = "body";
  k.hornOffset = {0, 0.82f};
  k.auraRadius = 0.6f;
  return k;
}

// Broad body with the head set high at 0.72. The axe and then the hand share the arm bone, so the
// hand lies over the shaft.
Kind Orc() {
  Kind k{"orc"};
  k.bones = {{"body", "root", {0, 0.24f}},
             {"head", "body", {0, 0.72f}},
             {"arm", "body", {-0.48f, 0.5f}},
             {"footL", "root", {-0.2f, 0.08f}},
             {"footR", "root", {0.2f, 0.08f}}};
  Canvas torso(150, 120);
  Painter pt(torso);
  pt.Part(Shape::RoundRect({12, 8, 126, 104}, 36), kPale, {.depth = 0.14f});
  pt.Part(Shape::Capsule({20, 30}, {130, 86}, 7), Hex("a89a88"), {.outline = 2});
  Canvas head(110, 100);
  Painter ph(head);
  ph.Part(Shape::RoundRect({10, 12, 90, 80}, 30), kBody);
  Eyes(head, {38, 42}, {70, 42}, 7, true);
  // The tusks are painted after the face and point upwards, from y 78 to 58.
  ph.Part(Shape::Polygon({{30, 78}, {36, 58}, {42, 78}}), Color::White(), {.outline = 1.5f});
  ph.Part(Shape::Polygon({{68, 78}, {74, 58}, {80, 78}}), Color::White(), {.outline = 1.5f});
  Canvas axe(80, 150);
  Painter pa(axe);
  pa.Part(Shape::Capsule({40, 144}, {40, 18}, 5), Hex("b08a66"));
  pa.Part(Shape::Curve({40, 20}, {4, 30}, {10, 66}, 4, 16).Union(Shape::RoundRect({36, 18, 30, 40}, 6)), Hex("f0f2f8"),
          {.gloss = true});
  k.parts.push_back({"footL", "footL", Limb(46, 28, kPale, 0), {23, 18}, {}});
  k.parts.push_back({"footR", "footR", Limb(46, 28, kPale, 0), {23, 18}, {}});
  k.parts.push_back({"body", "body", torso, {75, 112}, {}});
  k.parts.push_back({"head", "head", head, {55, 90}, {}});
  k.parts.push_back({"axe", "arm", axe, {40, 124}, {}});
  k.parts.push_back({"hand", "arm", Limb(30, 30, kBody, 0), {15, 15}, {}});
  k.hornBone = "head";
  k.hornOffset = {0, 0.64f};
  k.auraRadius = 0.8f;
  return k;
}

Kind Gargoyle() {
  Kind k{"gargoyle", true};
  k.bones = {{"body", "root", {0, 0.6f}}, {"wingL", "body", {-0.22f, 0.16f}}, {"wingR", "body", {0.22f, 0.16f}}};
  Color stone = Hex("dcdce4");
  Canvas body(120, 130);
  Painter pb(body);
  pb.Part(Shape::Polygon({{34, 26}, {26, 2}, {48, 20}}), Hex("3a2a40"), {.outline = 2});
  pb.Part(Shape::Polygon({{86, 26}, {94, 2}, {72, 20}}), Hex("3a2a40"), {.outline = 2});
  pb.Part(Shape::Ellipse({60, 46}, {36, 30}).Union(Shape::RoundRect({26, 60, 68, 60}, 24)), stone, {.depth = 0.12f});
  body.Fill(Shape::Curve({36, 90}, {46, 104}, {40, 118}, 1.5f, 1), kDark, 0.6f);
  Painter(body).Glow(Shape::RoundRect({38, 36, 44, 12}, 6), Hex("ffb04a").WithAlpha(0.6f), 4);
  body.Fill(Shape::Circle({48, 42}, 5), Hex("ffd08a"));
  body.Fill(Shape::Circle({72, 42}, 5), Hex("ffd08a"));
  // The left wing spreads left from its root, the right one is its mirror image.
  auto wing = [&](bool left) {
    Canvas w(110, 90);
    // The left wing with its root at (100, 70), on the right of the canvas. For the right wing
    // each x becomes 110 - x, which moves the root to (10, 70); the two pivots below are these
    // points, and a new root point or canvas width has to be carried over to them.
    std::vector<Vec2> pts = {{100, 70}, {80, 8}, {4, 4}, {24, 30}, {8, 50}, {40, 52}, {36, 76}};
    if (!left)
      for (Vec2& v : pts) v.x = 110 - v.x;
    Painter(w).Part(Shape::Polygon(pts), left ? stone : Hex("c4c4ce"), {.depth = 0.14f});
    return w;
  };
  k.parts.push_back({"wingR", "wingR", wing(false), {10, 70}, {}});
  k.parts.push_back({"body", "body", body, {60, 70}, {}});
  k.parts.push_back({"wingL", "wingL", wing(true), {100, 70}, {}});
  k.hornBone = "body";
  k.hornOffset = {0, 0.45f};
  k.auraRadius = 0.7f;
  return k;
}

// The largest kind, with the head at 1.18 above the body and an aura radius of 1. Fists and feet
// are built as on the golem: one picture for each pair, with the right fist behind the torso and
// the left one in front.
Kind Warden() {
  Kind k{"warden"};
  k.bones = {{"body", "root", {0, 0.3f}},      {"head", "body", {0, 1.18f}},      {"fistL", "body", {-0.72f, 0.6f}},
             {"fistR", "body", {0.72f, 0.6f}}, {"footL", "root", {-0.32f, 0.1f}}, {"footR", "root", {0.32f, 0.1f}}};
  Color plate = Hex("e4e0ec");
  Canvas torso(200, 180);
  Painter pt(torso);
  pt.Part(Shape::Polygon({{20, 30}, {60, 6}, {140, 6}, {180, 30}, {166, 170}, {34, 170}}), plate, {.depth = 0.1f});
  // Glow, star and belt are painted in this order onto the finished torso. The star shares the
  // glow's centre at (100, 80), so it looks lit from within.
  Painter(torso).Glow(Shape::Circle({100, 80}, 22), Hex("7affd8").WithAlpha(0.6f), 10);
  torso.Fill(Shape::Star({100, 80}, 6, 20, 9), Hex("c8fff0"));
  pt.Part(Shape::RoundRect({30, 140, 140, 22}, 8), kPale, {.outline = 2});
  Canvas head(120, 110);
  Painter ph(head);
  ph.Part(Shape::Polygon({{20, 40}, {4, 8}, {36, 26}}), Hex("3a2a40"), {.outline = 2});
  ph.Part(Shape::Polygon({{100, 40}, {116, 8}, {84, 26}}), Hex("3a2a40"), {.outline = 2});
  ph.Part(Shape::RoundRect({16, 20, 88, 84}, 28), plate, {.gloss = true});
  head.Fill(Shape::RoundRect({28, 54, 64, 12}, 5), Hex("1a1024"));
  head.Fill(Shape::Circle({44, 60}, 4), Hex("7affd8"));
  head.Fill(Shape::Circle({76, 60}, 4), Hex("7affd8"));
  Canvas fist(80, 80);
  Painter(fist).Part(Shape::RoundRect({6, 6, 68, 68}, 20), kBody);
  Canvas foot(80, 40);
  Painter(foot).Part(Shape::RoundRect({4, 4, 72, 32}, 12), kPale);
  k.parts.push_back({"footL", "footL", foot, {40, 26}, {}});
  k.parts.push_back({"footR", "footR", foot, {40, 26}, {}});
  k.parts.push_back({"fistR", "fistR", fist, {40, 40}, {}});
  k.parts.push_back({"body", "body", torso, {100, 172}, {}});
  k.parts.push_back({"head", "head", head, {60, 100}, {}});
  k.parts.push_back({"fistL", "fistL", fist, {40, 40}, {}});
  k.hornBone = "head";
  k.hornOffset = {0, 0.72f};
  k.auraRadius = 1.0f;
  return k;
}

// The horn pair of the hard skin, drawn once and used by all kinds. It is symmetric about x 60,
// with its roots at x 40 and 80 on y 56, so the pivot (60, 56) used in GenerateMonsters is the
// midpoint between the roots.
Canvas Horns() {
  Canvas c(120, 60);
  Painter p(c);
  Color horn = Hex("3a2a40");
  p.Part(Shape::Curve({40, 56}, {20, 40}, {12, 6}, 9, 2), horn);
  p.Part(Shape::Curve({80, 56}, {100, 40}, {108, 6}, 9, 2), horn);
  return c;
}

Canvas Aura(float radiusUnits) {
  // The cast drops the fraction: 0.45 units are 57.6 px and become 57. The canvas then measures 57
  // * 2 + 20 = 134, a margin of 10 px around the circle.
  int r = static_cast<int>(radiusUnits * kPpu);
  Canvas c(r * 2 + 20, r * 2 + 20);
  c.Fill(Shape::Circle({r + 10.0f, r + 10.0f}, static_cast<float>(r)), Hex("3a0a4a"), 0.75f,
         static_cast<float>(r) * 0.9f);
  return c;
}

// Writes the Idle, walk and hit clips, choosing tracks by the bones that the kind declares. The
// bones must already be in the rig. Looping tracks end on the value they start with.
void Animate(RigBuilder& rig, const Kind& k) {
  // Compares the text of the names. It keeps a track from being written for a bone that the kind
  // lacks.
  auto has = [&](const char* bone) {
    for (auto& b : k.bones)
      if (std::get<0>(b) == bone) return true;
    return false;
  };
  if (k.flyer) {
    // Moving the body lifts what hangs on it as well: wings, head, tail and the horns.
    rig.Translate("Idle", "body", {{0, 0, 0}, {0.5f, 0, 0.08f}, {1.0f, 0, 0}});
    rig.Translate("walk", "body", {{0, 0, 0}, {0.3f, 0, 0.1f}, {0.6f, 0, 0}});
    rig.Rotate("walk", "body", {{0, 4}, {0.3f, -4}, {0.6f, 4}});
  } else {
    // Squash and stretch on the spot, and a hop-like squash while walking.
    rig.Scale("Idle", "body", {{0, 1, 1}, {0.5f, 1.05f, 0.95f}, {1.0f, 1, 1}});
    // Squash and height share their times: flattened on the ground at 0 and 0.4, stretched at the
    // top of the hop at 0.2. Changing one track's timing alone would break the hop.
    rig.Scale("walk", "body", {{0, 1.06f, 0.94f}, {0.2f, 0.95f, 1.06f}, {0.4f, 1.06f, 0.94f}});
    rig.Translate("walk", "body", {{0, 0, 0}, {0.2f, 0, 0.06f}, {0.4f, 0, 0}});
  }
  // Asks for the left wing alone, so a kind with wingL must also have wingR. The two get opposite
  // angles and beat together.
  if (has("wingL")) {
    rig.Rotate("Idle", "wingL", {{0, 0}, {0.15f, -35}, {0.3f, 0}});
    rig.Rotate("Idle", "wingR", {{0, 0}, {0.15f, 35}, {0.3f, 0}});
    rig.Rotate("walk", "wingL", {{0, 0}, {0.1f, -40}, {0.2f, 0}});
    rig.Rotate("walk", "wingR", {{0, 0}, {0.1f, 40}, {0.2f, 0}});
  }
  // Likewise footL stands for both feet. They run half a cycle apart: at 0 the left is back at
  // -0.06 while the right is forward at 0.06 and raised, and at 0.2 they have swapped.
  if (has("footL")) {
    rig.Translate("walk", "footL", {{0, -0.06f, 0}, {0.2f, 0.06f, 0.04f}, {0.4f, -0.06f, 0}});
    rig.Translate("walk", "footR", {{0, 0.06f, 0.04f}, {0.2f, -0.06f, 0}, {0.4f, 0.06f, 0.04f}});
  }
  if (has("arm")) rig.Rotate("walk", "arm", {{0, -10}, {0.2f, 10}, {0.4f, -10}});
  if (has("head")) rig.Rotate("Idle", "head", {{0, 0}, {0.5f, -4}, {1.0f, 0}});
  if (has("tail")) rig.Rotate("Idle", "tail", {{0, 0}, {0.5f, 15}, {1.0f, 0}});
  if (has("fistL")) {
    rig.Translate("Idle", "fistL", {{0, 0, 0}, {0.5f, 0, -0.04f}, {1.0f, 0, 0}});
    rig.Translate("walk", "fistL", {{0, 0.06f, 0}, {0.2f, -0.06f, 0}, {0.4f, 0.06f, 0}});
  }
  if (has("core")) rig.Scale("Idle", "core", {{0, 1}, {0.25f, 1.3f}, {0.5f, 1}});
  if (has("cap")) rig.Rotate("walk", "cap", {{0, 4}, {0.2f, -4}, {0.4f, 4}});
  // Flyers without wings, the wisp and the reaper, keep the 1.0 of the ground kinds.
  rig.Duration("Idle", k.flyer && has("wingL") ? 0.9f : 1.0f);
  // Hit: a recoil; pair with the "flash" skin for the white flash.
  rig.Translate("hit", "body", {{0, 0, 0}, {0.06f, 0.08f, 0}, {0.2f, 0, 0}});
  rig.Scale("hit", "body", {{0, 1}, {0.06f, 0.9f, 1.1f}, {0.2f, 1}});
}

}  // namespace

// Takes each kind through the same steps: bones, slots, pictures for the three skins, animation,
// and last Finish, whose result goes to the sink. The builder is created anew in each round, so
// nothing carries over from one kind to the next. To add a monster, write its function and put it
// in the list.
void GenerateMonsters(AssetSink& sink) {
  std::vector<std::function<Kind()>> kinds = {Slime,  Goblin, Bat,    Skeleton, Imp, Golem, Wisp,     Mushroom, Wolf,
                                              Treant, Reaper, Knight, Wyvern,   Pig, Orc,   Gargoyle, Warden};
  Canvas horns = Horns();
  for (auto& make : kinds) {
    Kind k = make();
    RigBuilder rig(sink, "monster_" + k.name, kPpu);
    rig.Bone("root", "", {0, 0});
    for (auto& [name, parent, pos] : k.bones) rig.Bone(name, parent, pos);
    // The aura slot is declared before the parts and the horns slot after them, so the aura lies
    // behind the monster and the horns in front.
    rig.Slot("aura", "body", "aura");
    for (const PartSpec& p : k.parts) rig.Slot(p.slot, p.bone, p.slot);
    rig.Slot("horns", k.hornBone, "horns");
    std::string dir = "monster/" + k.name + "/";
    for (const PartSpec& p : k.parts) {
      rig.Part("default", p.slot, p.slot, dir + p.slot, p.canvas, p.pivot, p.offset);
      // The flash picture takes the same pivot and offset as the normal one, so the silhouette
      // covers it exactly when the skins are swapped. For the slime's body the two files are
      // monster/slime/body and monster/slime/body_flash.
      rig.Part("flash", p.slot, p.slot, dir + p.slot + "_flash", p.canvas.Silhouette(Hex("fffdf8")), p.pivot, p.offset);
    }
    // Hard monsters: horns and a dark aura; only this skin has pictures for those slots.
    Canvas aura = Aura(k.auraRadius);
    // Centred on the canvas and raised by 0.8 of its radius, so most of the aura rises above the
    // body bone. With radius 0.5 the centre is 0.4 above the bone and the lower edge 0.1 below it.
    rig.Part("hard", "aura", "aura", dir + "aura", aura, {aura.Width() / 2.0f, aura.Height() / 2.0f},
             {0, k.auraRadius * 0.8f});
    rig.Part("hard", "horns", "horns", dir + "horns", horns, {60, 56}, k.hornOffset);
    Animate(rig, k);
    sink.Rig("monster_" + k.name, rig.Finish());
  }
}

}  // namespace mageborn::engine::art
