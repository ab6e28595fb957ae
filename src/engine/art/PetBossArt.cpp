/*
 * Paints the pets and bosses in code and rigs them as small skeletons. A look row goes through one
 * routine that sets up bones and slots, paints the parts on canvases, hands them to RigBuilder as
 * attachments, adds keyframes and passes the finished skeleton to the sink. Rows differ in their
 * colours and in a kind number that selects shapes, while the bone names stay the same within a
 * group. Bones must come before the slots and keys that name them, and a part must exist before it
 * is reused.
 */
#include "engine/art/ArtContent.h"
#include "engine/art/Painter.h"
#include "engine/art/RigBuilder.h"

namespace mageborn::engine::art {
namespace {

// Canvas y runs down, so subtracting from both coordinates puts the white highlight up and to the
// left of the eye's centre. With r = 5 the dark ellipse is 10 wide and 12.5 high, and the
// highlight has radius 2 at offset (-1.75, -2).
void CuteEyes(Canvas& c, Vec2 a, Vec2 b, float r) {
  for (Vec2 e : {a, b}) {
    c.Fill(Shape::Ellipse(e, {r, r * 1.25f}), Hex("22162e"));
    c.Fill(Shape::Circle({e.x - r * 0.35f, e.y - r * 0.4f}, r * 0.4f), Color::White());
  }
}

// Pet tests the kind in several places: a value outside 0 to 3 would take the default body yet
// still get feet, because only 3 floats.
struct PetLook {
  const char* body;
  const char* accent;
  int kind;  // 0 chick, 1 fox, 2 dragon, 3 spirit
};

void Pet(AssetSink& sink, int id, const PetLook& look) {
  RigBuilder rig(sink, "pet_" + std::to_string(id), 128);
  Color body = Hex(look.body), accent = Hex(look.accent);
  bool floats = look.kind == 3;
  rig.Bone("root", "", {0, 0});
  rig.Bone("body", "root", {0, floats ? 0.4f : 0.1f});
  rig.Bone("extraL", "body", {-0.05f, 0.3f});
  rig.Bone("extraR", "body", {0.2f, 0.3f});
  // The feet hang from root, not body, so the body's Idle scale and Walk bob do not move them. A
  // floating pet has these bones too, but no foot slots, pictures or keys.
  rig.Bone("footL", "root", {-0.1f, 0.04f});
  rig.Bone("footR", "root", {0.1f, 0.04f});
  // Slots draw back to front, so extraR and the feet go behind the body and extraL goes in front
  // of it.
  rig.Slot("extraR", "extraR", "extra");
  if (!floats) {
    rig.Slot("footL", "footL", "foot");
    rig.Slot("footR", "footR", "foot");
  }
  rig.Slot("body", "body", "body");
  rig.Slot("extraL", "extraL", "extra");
  std::string dir = "pet/" + std::to_string(id) + "/";

  Canvas b(100, 90);
  Painter p(b);
  switch (look.kind) {
    case 0:
      p.Part(Shape::Ellipse({50, 50}, {36, 34}), body, {.gloss = true});
      p.Part(Shape::Polygon({{18, 48}, {4, 52}, {18, 58}}), accent, {.outline = 2});
      p.Part(Shape::Curve({50, 18}, {46, 6}, {56, 4}, 4, 1.5f), body, {.outline = 2});
      break;
    case 1:
      p.Part(Shape::Polygon({{24, 34}, {28, 4}, {46, 26}}), body, {.outline = 2.5f});
      p.Part(Shape::Polygon({{76, 34}, {72, 4}, {54, 26}}), body, {.outline = 2.5f});
      p.Part(Shape::Ellipse({50, 52}, {38, 32}), body);
      p.Part(Shape::Ellipse({40, 66}, {20, 14}), Hex("fff4e6"), {.outline = 1.5f});
      b.Fill(Shape::Circle({26, 60}, 4), Hex("2a1a2a"));
      break;
    case 2:
      p.Part(Shape::Polygon({{30, 24}, {34, 4}, {44, 22}}), accent, {.outline = 2});
      p.Part(Shape::Polygon({{58, 22}, {66, 4}, {70, 24}}), accent, {.outline = 2});
      p.Part(Shape::Ellipse({50, 50}, {38, 34}), body, {.gloss = true});
      p.Part(Shape::Ellipse({52, 66}, {22, 14}), Hex("f6f0b0"), {.outline = 1.5f});
      break;
    default:
      p.Glow(Shape::Circle({50, 48}, 30), accent.WithAlpha(0.5f), 10);
      p.Part(Shape::Circle({50, 44}, 30).Union(Shape::Curve({50, 60}, {64, 76}, {80, 84}, 18, 3)), body,
             {.shade = 0.2f, .gloss = true});
      break;
  }
  CuteEyes(b, {look.kind == 1 ? 36.0f : 38.0f, 46}, {58, 46}, 5);
  if (look.kind == 0) b.Fill(Shape::Polygon({{44, 58}, {52, 58}, {48, 64}}), accent);
  // Pivot y 84 is the lowest point of the main body ellipse for kinds 0 to 2, such as 50 + 34 for
  // the chick, so the body stands on its bone and the Idle scale stretches it upwards.
  rig.Part("default", "body", "body", dir + "body", b, {50, 84});
  Canvas extra(60, 50);
  Painter pe(extra);
  if (look.kind == 1) {
    pe.Part(Shape::Curve({6, 40}, {30, 44}, {50, 12}, 8, 12), body);
    pe.Part(Shape::Circle({50, 12}, 9), Hex("fff4e6"), {.outline = 2});
  } else if (look.kind == 3) {
    pe.Part(Shape::Ellipse({30, 25}, {22, 10}), accent.WithAlpha(0.85f), {.shade = 0.1f});
  } else {
    pe.Part(Shape::Ellipse({30, 25}, {24, 14}).Rotated(-30, {30, 25}), look.kind == 2 ? accent : Darker(body, 0.1f));
  }
  // The pivot is where the piece joins the body. The fox tail's curve starts at (6, 40), so
  // rotation swings it about its root. For kinds 0 and 2 the ellipse turned by -30 degrees has its
  // lower-left tip near (9, 37), close to (12, 40).
  rig.Part("default", "extraL", "extra", dir + "extra", extra, {look.kind == 1 ? 6.0f : 12.0f, 40});
  // Reuse looks the picture up under the same attachment name, so both slots must call it "extra",
  // and the Part call above has to run first.
  rig.Reuse("default", "extraR", "extra", "extraL");
  if (!floats) {
    Canvas foot(28, 18);
    Painter(foot).Part(Shape::Ellipse({14, 10}, {10, 6}), look.kind == 0 ? accent : Darker(body, 0.2f));
    rig.Part("default", "footL", "foot", dir + "foot", foot, {14, 12});
    rig.Reuse("default", "footR", "foot", "footL");
  }
  // The first and last keys are equal, so the 1.2 second cycle repeats without a jump. The other
  // loops here follow the same rule.
  rig.Scale("Idle", "body", {{0, 1, 1}, {0.6f, 1.03f, 1.05f}, {1.2f, 1, 1}});
  rig.Rotate("Idle", "extraL", {{0, 0}, {0.6f, 12}, {1.2f, 0}});
  rig.Translate("Walk", "body", {{0, 0, 0}, {0.2f, 0, 0.06f}, {0.4f, 0, 0}});
  rig.Rotate("Walk", "extraL", {{0, -10}, {0.2f, 20}, {0.4f, -10}});
  rig.Rotate("Walk", "extraR", {{0, 10}, {0.2f, -20}, {0.4f, 10}});
  if (!floats) {
    // The feet are half a cycle apart: while one is back and down, the other is forward and raised
    // by 0.04, and they swap at 0.2 seconds.
    rig.Translate("Walk", "footL", {{0, -0.05f, 0}, {0.2f, 0.05f, 0.04f}, {0.4f, -0.05f, 0}});
    rig.Translate("Walk", "footR", {{0, 0.05f, 0.04f}, {0.2f, -0.05f, 0}, {0.4f, 0.05f, 0.04f}});
  }
  sink.Rig("pet_" + std::to_string(id), rig.Finish());
}

// Kinds other than 1 and 2 get the demon lord's torso, but the horns, mouth and claws are drawn
// for exactly 0, so a new kind needs a look at every test in Boss.
struct BossLook {
  const char* body;
  const char* accent;
  const char* eyes;
  int kind;  // 0 demon lord, 1 stone colossus, 2 lich
};

void Boss(AssetSink& sink, int id, const BossLook& look) {
  std::string name = "boss_" + std::to_string(id);
  // At 64 pixels per unit the 240 pixel torso is 3.75 units wide; a pet's 100 pixel body at 128 is
  // about 0.78.
  RigBuilder rig(sink, name, 64);
  Color body = Hex(look.body), accent = Hex(look.accent), eyes = Hex(look.eyes);
  rig.Bone("root", "", {0, 0});
  rig.Bone("body", "root", {0, 1.2f});
  rig.Bone("head", "body", {0, 3.2f});
  rig.Bone("armBack", "body", {1.4f, 2.6f});
  rig.Bone("armFront", "body", {-1.4f, 2.6f});
  rig.Bone("footL", "root", {-0.8f, 0.3f});
  rig.Bone("footR", "root", {0.8f, 0.3f});
  rig.Slot("glow", "body", "glow");
  rig.Slot("armBack", "armBack", "arm");
  rig.Slot("footL", "footL", "foot");
  rig.Slot("footR", "footR", "foot");
  rig.Slot("body", "body", "body");
  rig.Slot("head", "head", "head");
  rig.Slot("armFront", "armFront", "arm");
  std::string dir = "boss/" + std::to_string(id) + "/";

  Canvas glow(320, 320);
  glow.Fill(Shape::Circle({160, 160}, 150), accent, 0.5f, 140);
  // The picture is 320 / 64 = 5 units square. Its pivot is the centre and the offset lifts it 2
  // units above the body bone, behind the torso.
  rig.Part("default", "glow", "glow", dir + "glow", glow, {160, 160}, {0, 2.0f});

  Canvas torso(240, 240);
  Painter pt(torso);
  if (look.kind == 2) {
    pt.Part(Shape::Polygon({{80, 10}, {160, 10}, {226, 232}, {14, 232}}), body, {.depth = 0.1f});
    pt.Part(Shape::Polygon({{112, 20}, {128, 20}, {150, 232}, {90, 232}}), Darker(body, 0.3f), {.outline = 2});
    pt.Glow(Shape::Circle({120, 90}, 16), eyes.WithAlpha(0.7f), 12);
    pt.Part(Shape::Star({120, 90}, 6, 16, 7), eyes, {.outline = 2, .gloss = true});
  } else if (look.kind == 1) {
    pt.Part(Shape::Polygon({{30, 40}, {80, 8}, {170, 10}, {222, 46}, {206, 226}, {34, 230}}), body, {.depth = 0.1f});
    // The three x steps differ (50, 44, 52), so the cracks do not run parallel. For i = 0 the
    // control point lies 12 to the right of the midpoint between the ends (70 against 58), for i =
    // 2 it lies 2 to the left (158 against 160).
    for (int i = 0; i < 3; ++i)
      torso.Fill(Shape::Curve({60.0f + i * 50, 70}, {70.0f + i * 44, 120}, {56.0f + i * 52, 180}, 3, 1),
                 Darker(body, 0.5f), 0.8f);
    pt.Glow(Shape::Circle({120, 110}, 22), eyes.WithAlpha(0.7f), 14);
    pt.Part(Shape::Circle({120, 110}, 20), eyes, {.gloss = true});
  } else {
    pt.Part(Shape::Polygon({{40, 30}, {200, 30}, {230, 232}, {10, 232}}), Darker(accent, 0.35f), {.depth = 0.08f});
    pt.Part(Shape::RoundRect({50, 10, 140, 170}, 50), body);
    pt.Part(Shape::RoundRect({60, 140, 120, 22}, 6), Hex("e8b040"), {.outline = 2, .gloss = true});
  }
  rig.Part("default", "body", "body", dir + "body", torso, {120, 236});

  Canvas head(200, 190);
  Painter ph(head);
  // Horns are painted before the head so that it covers their thick roots. They mirror each other
  // about x = 100, the middle of the canvas.
  if (look.kind == 0) {
    ph.Part(Shape::Curve({64, 80}, {20, 50}, {30, 4}, 16, 3), Hex("2e1e38"));
    ph.Part(Shape::Curve({136, 80}, {180, 50}, {170, 4}, 16, 3), Hex("2e1e38"));
  }
  if (look.kind == 2) {
    // The crown goes on first; the skull's top edge is at 110 - 58 = 52, so it covers part of the
    // crown's base, which reaches down to 70.
    ph.Part(Shape::Polygon({{40, 70}, {60, 20}, {80, 56}, {100, 10}, {120, 56}, {140, 20}, {160, 70}}), Hex("ffd24a"),
            {.gloss = true});
    ph.Part(Shape::Circle({100, 110}, 58).Union(Shape::RoundRect({66, 120, 68, 60}, 14)), Hex("f0ead8"));
  } else {
    ph.Part(look.kind == 1 ? Shape::RoundRect({36, 50, 128, 120}, 26) : Shape::Circle({100, 110}, 64), body,
            {.gloss = look.kind == 0});
  }
  for (float x : {76.0f, 124.0f}) {
    ph.Glow(Shape::Ellipse({x, 108}, {13, 9}), eyes.WithAlpha(0.8f), 8);
    head.Fill(Shape::Ellipse({x, 108}, {12, 8}), eyes);
  }
  if (look.kind == 0) head.Fill(Shape::Polygon({{70, 140}, {130, 140}, {120, 150}, {80, 150}}), Hex("1a0f22"));
  rig.Part("default", "head", "head", dir + "head", head, {100, 176});

  Canvas arm(110, 200);
  Painter pa(arm);
  pa.Part(Shape::Capsule({55, 20}, {55, 140}, look.kind == 1 ? 34.0f : 24.0f),
          look.kind == 2 ? Darker(body, 0.2f) : body);
  if (look.kind == 2) pa.Part(Shape::Capsule({55, 150}, {55, 190}, 6), Hex("f0ead8"));
  else pa.Part(Shape::Circle({55, 160}, look.kind == 1 ? 40.0f : 30.0f), Lighter(body, 0.15f));
  if (look.kind == 0) pa.Part(Shape::Polygon({{30, 180}, {55, 198}, {80, 180}}), Hex("f0ead8"), {.outline = 2});
  // The pivot is the centre of the capsule's upper end, so rotation keys turn the arm about the
  // shoulder.
  rig.Part("default", "armFront", "arm", dir + "arm", arm, {55, 20});
  rig.Reuse("default", "armBack", "arm", "armFront");
  Canvas foot(120, 60);
  Painter(foot).Part(Shape::RoundRect({8, 8, 104, 46}, 18), Darker(body, 0.2f));
  rig.Part("default", "footL", "foot", dir + "foot", foot, {60, 40});
  rig.Reuse("default", "footR", "foot", "footL");

  rig.Scale("Idle", "body", {{0, 1, 1}, {1.0f, 1.02f, 1.04f}, {2.0f, 1, 1}});
  rig.Translate("Idle", "head", {{0, 0, 0}, {1.0f, 0, 0.08f}, {2.0f, 0, 0}});
  rig.Rotate("Idle", "armFront", {{0, -4}, {1.0f, 4}, {2.0f, -4}});
  rig.Rotate("Idle", "armBack", {{0, 4}, {1.0f, -4}, {2.0f, 4}});
  // RigBuilder matches animation names exactly, so the lower-case spelling here is a different
  // name from the pets' "Walk".
  rig.Translate("walk", "body", {{0, 0, 0}, {0.4f, 0, 0.15f}, {0.8f, 0, 0}});
  rig.Translate("walk", "footL", {{0, -0.4f, 0}, {0.4f, 0.4f, 0.2f}, {0.8f, -0.4f, 0}});
  rig.Translate("walk", "footR", {{0, 0.4f, 0.2f}, {0.4f, -0.4f, 0}, {0.8f, 0.4f, 0.2f}});
  // Attack: raise the front arm high, hold, then slam down.
  rig.Rotate("attack", "armFront", {{0, 0}, {0.35f, -150}, {0.55f, -150}, {0.7f, 20}, {1.0f, 0}});
  // The body leans back while the arm rises and reaches 8 at 0.7 seconds, together with the arm's
  // 20. It has no hold key, so it already swings forward while the arm waits: halfway, at 0.525,
  // it is at 1 degree.
  rig.Rotate("attack", "body", {{0, 0}, {0.35f, -6}, {0.7f, 8}, {1.0f, 0}});
  rig.Tint("attack", "glow", {{0, Color::White()}, {0.5f, Hex("ff6040")}, {1.0f, Color::White()}});
  rig.Translate("hit", "body", {{0, 0, 0}, {0.08f, 0.2f, 0}, {0.3f, 0, 0}});
  // The tint starts at full strength with no ramp and is back to white at 0.3 seconds, when the
  // body's shove also ends. Arms and feet keep their colour.
  for (const char* s : {"body", "head"}) rig.Tint("hit", s, {{0, Hex("ff9090")}, {0.3f, Color::White()}});
  sink.Rig(name, rig.Finish());
}

}  // namespace

void GeneratePets(AssetSink& sink) {
  // In sheet order: the little ghost, the fire fox, the ice owl (a bird), the golden dragon.
  const PetLook looks[4] = {
      {"9ee8ff", "d8a8ff", 3}, {"f08a3c", "fff4e6", 1}, {"bfe4ff", "f4fbff", 0}, {"ffd84a", "ff9a3c", 2}};
  // The index becomes the id in the rig name and image folder, so reordering the rows changes
  // which pet is "pet_0".
  for (int i = 0; i < 4; ++i) Pet(sink, i, looks[i]);
}

void GenerateBosses(AssetSink& sink) {
  const BossLook looks[3] = {
      {"b8304a", "ff6a3c", "ffe14a", 0}, {"8a8a9a", "7ad0ff", "7ae8ff", 1}, {"4a3a7a", "8aff9a", "7affb0", 2}};
  // As with the pets, a row's position fixes its "boss_" number.
  for (int i = 0; i < 3; ++i) Boss(sink, i, looks[i]);
}

}  // namespace mageborn::engine::art
