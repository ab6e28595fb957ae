/*
 * Draws the mage as separate body parts and assembles them into one animated rig called "mage".
 * Small functions each paint one part on its own canvas; the robe, hat and staff take a costume,
 * while head, hands and feet are shared by the four costumes. GenerateMage then sets up bones,
 * slots, the pictures of each skin and the keyframes, and finishes the rig last. Bones and slots
 * are tied together by name, so renaming one means changing its slots, pictures and animation
 * tracks too.
 */
#include "engine/art/ArtContent.h"
#include "engine/art/Painter.h"
#include "engine/art/RigBuilder.h"

namespace mageborn::engine::art {
namespace {

constexpr float kPpu = 128;  // pixels per world unit for character parts

// Colours are hex strings that the drawing functions turn into a Color. An ornament number outside
// 1 to 3 leaves the hat bare.
struct Costume {
  const char* robe;
  const char* trim;
  const char* hat;
  const char* gem;
  int ornament;  // 0 none, 1 star, 2 feather, 3 moons
};

// The index is the costume number: it ends the picture names and, from 1 up, the skin name.
// GenerateMage loops over exactly four entries, so a new row also needs a new loop bound.
const Costume kCostumes[4] = {
    {"5b6fd6", "e8d9a8", "4a5bc0", "7fe3ff", 0},  // plain apprentice
    {"c8324a", "ffcc44", "a82540", "ffdd55", 1},
    {"2f9a5e", "f0e6b0", "26804d", "9dff7a", 2},
    {"5a2d91", "ffd166", "3d1d6e", "ff7ae0", 3},
};

const Color kSkin = Hex("ffd9b8");

Canvas Head() {
  Canvas c(84, 84);
  Painter p(c);
  Shape face = Shape::Circle({44, 44}, 31);
  p.Part(face, kSkin, {.shade = 0.22f, .highlight = 0.35f});
  // Hair fringe peeking out under the hat.
  p.Part(Shape::Ellipse({50, 20}, {30, 12}).Intersect(face.Grow(3)), Hex("6b4630"), {.depth = 0.25f});
  // The mage looks left: eyes sit left of centre.
  for (float x : {30.0f, 50.0f}) {
    p.Flat(Shape::Ellipse({x, 46}, {5.5f, 7.5f}), Hex("2a1a3a"));
    c.Fill(Shape::Circle({x - 1.8f, 43}, 2.2f), Color::White());
  }
  // Cheeks and mouth follow the eyes to the left: their midpoints are x 41 and x 39, while the
  // head is centred on x 44.
  c.Fill(Shape::Ellipse({24, 57}, {6, 3.5f}), Hex("ff8fa0"), 0.6f);
  c.Fill(Shape::Ellipse({58, 57}, {6, 3.5f}), Hex("ff8fa0"), 0.6f);
  c.Fill(Shape::Curve({34, 62}, {39, 66}, {44, 62}, 1.3f, 1.3f), Hex("8a3b3b"));
  return c;
}

Canvas Hat(const Costume& k) {
  Canvas c(120, 116);
  Painter p(c);
  Color hat = Hex(k.hat), trim = Hex(k.trim);
  // A tall cone whose tip flops back (to the right, away from where the mage looks).
  Shape cone = Shape::Polygon({{26, 96}, {94, 96}, {70, 40}, {88, 10}, {60, 34}, {44, 56}})
                   .Union(Shape::Curve({60, 90}, {56, 40}, {92, 10}, 26, 3));
  Shape brim = Shape::Ellipse({60, 98}, {56, 13});
  p.Part(brim, Darker(hat, 0.1f), {.depth = 0.3f});
  p.Part(cone, hat, {.depth = 0.18f});
  // Cutting the band out of the cone makes its ends follow the cone's slope, whatever the cone's
  // shape.
  Shape band = cone.Intersect(Shape::RoundRect({10, 80, 100, 13}, 3));
  p.Part(band, trim, {.outline = 1.5f, .depth = 0.3f});
  switch (k.ornament) {
    case 1:
      p.Part(Shape::Star({62, 62}, 5, 10, 4.5f), Hex("ffe066"), {.outline = 2, .gloss = true});
      break;
    case 2:
      p.Part(Shape::Curve({82, 88}, {104, 60}, {108, 30}, 6, 2), Hex("ff6b6b"), {.outline = 2});
      break;
    case 3:
      // A crescent: the cut-out circle is 1 px smaller and shifted by 5 px, which leaves 6 px at
      // the thickest point.
      p.Part(Shape::Circle({58, 64}, 8).Subtract(Shape::Circle({62, 61}, 7)), trim, {.outline = 1.5f});
      p.Part(Shape::Star({76, 44}, 4, 5, 2), trim, {.outline = 1.2f});
      break;
    default:
      break;
  }
  return c;
}

Canvas Robe(const Costume& k) {
  Canvas c(96, 84);
  Painter p(c);
  Color robe = Hex(k.robe), trim = Hex(k.trim);
  Shape body = Shape::Polygon({{30, 6}, {66, 6}, {88, 74}, {84, 80}, {12, 80}, {8, 74}})
                   .Union(Shape::RoundRect({24, 4, 48, 20}, 9));
  p.Part(body, robe, {.depth = 0.14f});
  // The hem is cut from the body shape, so the trim keeps its slanted sides and covers its last 12
  // px, y 68 to 80.
  p.Part(body.Intersect(Shape::RoundRect({0, 68, 96, 16}, 2)), trim, {.outline = 1.5f, .depth = 0.3f});
  p.Part(Shape::RoundRect({22, 36, 52, 8}, 3).Intersect(body), Darker(trim, 0.35f), {.outline = 1.5f});
  p.Part(Shape::RoundRect({42, 34, 12, 12}, 3), Hex("ffd84d"), {.outline = 1.5f, .gloss = true});
  // Collar.
  p.Part(Shape::Ellipse({48, 9}, {20, 7}), trim, {.outline = 1.5f});
  return c;
}

Canvas Hand() {
  Canvas c(28, 28);
  Painter(c).Part(Shape::Circle({14, 14}, 9), kSkin, {.shade = 0.25f});
  return c;
}

Canvas Foot() {
  Canvas c(40, 26);
  Painter(c).Part(Shape::Ellipse({20, 14}, {15, 8}).Union(Shape::RoundRect({12, 4, 16, 12}, 4)), Hex("5a3a2a"),
                  {.depth = 0.3f});
  return c;
}

Canvas Staff(const Costume& k) {
  Canvas c(44, 152);
  Painter p(c);
  Color wood = Hex("9a6236"), gem = Hex(k.gem);
  p.Part(Shape::Capsule({22, 146}, {22, 34}, 4.5f), wood, {.depth = 0.5f});
  p.Part(Shape::Curve({22, 40}, {6, 26}, {14, 10}, 5, 3).Union(Shape::Curve({22, 40}, {38, 26}, {30, 10}, 5, 3)),
         Darker(wood, 0.15f));
  // The glow goes before the gem so that it stays a halo around it and does not wash over it.
  p.Glow(Shape::Circle({22, 22}, 10), gem.WithAlpha(0.55f), 8);
  p.Part(Shape::Circle({22, 22}, 9), gem, {.gloss = true});
  return c;
}

}  // namespace

void GenerateMage(AssetSink& sink) {
  RigBuilder rig(sink, "mage", kPpu);
  rig.Bone("root", "", {0, 0});
  rig.Bone("hip", "root", {0, 0.3f});
  rig.Bone("body", "hip", {0, 0});
  rig.Bone("head", "body", {0, 0.36f});
  rig.Bone("hat", "head", {0.04f, 0.44f});
  rig.Bone("handBack", "body", {0.22f, 0.16f});
  // This bone carries both the staff and the front hand, so the hand keeps its grip through each
  // swing.
  rig.Bone("Weapon1", "body", {-0.24f, 0.14f});
  // The feet hang on root, not on hip, so the bobbing of the walk does not lift them off the
  // ground.
  rig.Bone("footBack", "root", {0.12f, 0.06f});
  rig.Bone("footFront", "root", {-0.1f, 0.06f});

  // Slots run from back to front: the far foot and hand lie behind the robe, and the front hand
  // covers the staff.
  rig.Slot("footBack", "footBack", "foot");
  rig.Slot("handBack", "handBack", "hand");
  rig.Slot("footFront", "footFront", "foot");
  rig.Slot("robe", "body", "robe");
  rig.Slot("head", "head", "head");
  rig.Slot("hat", "hat", "hat");
  rig.Slot("staff", "Weapon1", "staff");
  rig.Slot("handFront", "Weapon1", "hand");

  rig.Part("default", "head", "head", "mage/head", Head(), {44, 80});
  Canvas hand = Hand(), foot = Foot();
  rig.Part("default", "handBack", "hand", "mage/hand", hand, {14, 14});
  rig.Reuse("default", "handFront", "hand", "handBack");
  rig.Part("default", "footBack", "foot", "mage/foot", foot, {20, 22});
  rig.Reuse("default", "footFront", "foot", "footBack");
  // Costume 0 doubles as the default skin, so a fresh skeleton is already the apprentice.
  for (int i = 0; i < 4; ++i) {
    std::string skin = i == 0 ? "default" : "costume" + std::to_string(i);
    std::string n = std::to_string(i);
    // The pivot is the middle of the hem and the offset is in world units. With the body at 0.3,
    // the hem ends up at 0.3 - 0.25 = 0.05 above the root.
    rig.Part(skin, "robe", "robe", "mage/robe_" + n, Robe(kCostumes[i]), {48, 80}, {0, -0.25f});
    rig.Part(skin, "hat", "hat", "mage/hat_" + n, Hat(kCostumes[i]), {60, 100});
    rig.Part(skin, "staff", "staff", "mage/staff_" + n, Staff(kCostumes[i]), {22, 104}, {0, 0}, 8);
  }
  // The loop files costume 0 under "default", so the name costume0 has to be registered
  // separately.
  rig.EnsureSkin("costume0");

  // Breathing: the robe swells a little and the head rides on it.
  rig.Scale("Idle", "body", {{0, 1, 1}, {0.8f, 1.02f, 1.045f}, {1.6f, 1, 1}});
  rig.Translate("Idle", "head", {{0, 0, 0}, {0.8f, 0, 0.02f}, {1.6f, 0, 0}});
  rig.Rotate("Idle", "hat", {{0, 0}, {0.8f, -3}, {1.6f, 0}});
  rig.Translate("Idle", "Weapon1", {{0, 0, 0}, {0.8f, 0, 0.02f}, {1.6f, 0, 0}});

  // Walk: two bobs per cycle while the feet swap.
  rig.Translate("walk", "hip", {{0, 0, 0}, {0.15f, 0, 0.05f}, {0.3f, 0, 0}, {0.45f, 0, 0.05f}, {0.6f, 0, 0}});
  rig.Rotate("walk", "body", {{0, 3}, {0.3f, -3}, {0.6f, 3}});
  // The front foot is in the air at 0.15 and the back foot at 0.45, the same moments at which the
  // hip is highest.
  rig.Translate("walk", "footFront", {{0, -0.1f, 0}, {0.15f, 0, 0.07f}, {0.3f, 0.12f, 0}, {0.6f, -0.1f, 0}});
  rig.Translate("walk", "footBack", {{0, 0.1f, 0}, {0.3f, -0.12f, 0}, {0.45f, 0, 0.07f}, {0.6f, 0.1f, 0}});
  rig.Rotate("walk", "Weapon1", {{0, -8}, {0.3f, 8}, {0.6f, -8}});
  rig.Rotate("walk", "hat", {{0, 0}, {0.15f, 4}, {0.3f, 0}, {0.45f, 4}, {0.6f, 0}});

  rig.Scale("jump", "body", {{0, 1, 1}, {0.1f, 0.94f, 1.08f}, {0.4f, 1, 1}});
  // The feet, staff and hat get no key that returns them, so the jump ends in its raised pose.
  rig.Translate("jump", "footFront", {{0, 0, 0}, {0.1f, 0.02f, 0.08f}});
  rig.Translate("jump", "footBack", {{0, 0, 0}, {0.1f, -0.02f, 0.1f}});
  rig.Rotate("jump", "Weapon1", {{0, 0}, {0.15f, -25}});
  rig.Rotate("jump", "hat", {{0, 0}, {0.15f, 8}});

  // Starts in a displaced pose and comes back to that pose, not to rest, at 0.4.
  rig.Rotate("fall", "hat", {{0, 10}, {0.2f, 14}, {0.4f, 10}});
  rig.Rotate("fall", "Weapon1", {{0, 20}, {0.2f, 26}, {0.4f, 20}});
  rig.Translate("fall", "handBack", {{0, 0.02f, 0.08f}, {0.2f, 0.02f, 0.11f}, {0.4f, 0.02f, 0.08f}});
  rig.Translate("fall", "footFront", {{0, 0, 0.04f}});

  // Attack: short wind-up behind the head, then a fast forward swing.
  rig.Rotate("attack", "Weapon1", {{0, 0}, {0.08f, -70}, {0.18f, 95}, {0.3f, 60}, {0.4f, 0}});
  rig.Translate("attack", "Weapon1", {{0, 0, 0}, {0.08f, 0.06f, 0.12f}, {0.18f, -0.1f, 0.02f}, {0.4f, 0, 0}});
  rig.Rotate("attack", "body", {{0, 0}, {0.08f, -6}, {0.18f, 8}, {0.4f, 0}});
  rig.Rotate("attack", "hat", {{0, 0}, {0.1f, -6}, {0.2f, 10}, {0.4f, 0}});

  rig.Rotate("hit", "body", {{0, 0}, {0.06f, -12}, {0.3f, 0}});
  // The push goes right, away from where the mage looks.
  rig.Translate("hit", "hip", {{0, 0, 0}, {0.06f, 0.06f, 0}, {0.3f, 0, 0}});
  for (const char* slot : {"head", "robe", "hat"}) rig.Tint("hit", slot, {{0, Hex("ff8080")}, {0.3f, Color::White()}});

  // Turning the root tips the whole figure over, feet included. The tint below waits until 0.6,
  // when the fall is complete.
  rig.Rotate("die", "root", {{0, 0}, {0.3f, -20}, {0.6f, -90}});
  rig.Translate("die", "root", {{0, 0, 0}, {0.3f, 0, 0.15f}, {0.6f, 0.3f, 0.1f}});
  for (const char* slot : {"head", "robe", "hat", "staff"})
    rig.Tint("die", slot, {{0.6f, Color::White()}, {1.0f, Hex("b0a0c0").WithAlpha(0.6f)}});

  sink.Rig("mage", rig.Finish());
}

}  // namespace mageborn::engine::art
