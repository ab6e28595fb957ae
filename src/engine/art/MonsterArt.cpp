#include <functional>

#include "engine/art/ArtContent.h"
#include "engine/art/Painter.h"
#include "engine/art/RigBuilder.h"

namespace mageborn::engine::art {
namespace {

constexpr float kPpu = 128;
// Light neutral colours: the game tints monsters by the sheet's colour, which multiplies.
const Color kBody = Hex("eeeef2");
const Color kPale = Hex("d6d6de");
const Color kDark = Hex("4a4458");

void Eyes(Canvas& c, Vec2 left, Vec2 right, float r, bool angry = false) {
  Painter p(c);
  for (Vec2 e : {left, right}) {
    p.Flat(Shape::Circle(e, r), Color::White(), 1.5f);
    c.Fill(Shape::Circle({e.x - r * 0.3f, e.y + r * 0.1f}, r * 0.55f), Hex("22162e"));
    c.Fill(Shape::Circle({e.x - r * 0.5f, e.y - r * 0.2f}, r * 0.2f), Color::White());
  }
  if (angry) {
    c.Fill(Shape::Capsule({left.x - r, left.y - r * 1.4f}, {left.x + r, left.y - r * 0.9f}, 1.8f), Hex("22162e"));
    c.Fill(Shape::Capsule({right.x - r, right.y - r * 0.9f}, {right.x + r, right.y - r * 1.4f}, 1.8f), Hex("22162e"));
  }
}

struct PartSpec {
  std::string slot, bone;
  Canvas canvas;
  Vec2 pivot;
  Vec2 offset;
};

struct Kind {
  std::string name;
  bool flyer = false;
  std::vector<std::tuple<std::string, std::string, Vec2>> bones;  // name, parent, position
  std::vector<PartSpec> parts;
  std::string hornBone;
  Vec2 hornOffset;
  float auraRadius = 0.5f;
};

Canvas Limb(int w, int h, Color c, float r) {
  Canvas cv(w, h);
  Painter(cv).Part(Shape::Ellipse({w / 2.0f, h / 2.0f}, {w / 2.0f - 3, h / 2.0f - 3}).Grow(r - r), c, {.depth = 0.3f});
  return cv;
}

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
  k.parts.push_back({"body", "body", c, {60, 96}, {}});
  k.hornBone = "body";
  k.hornOffset = {0, 0.62f};
  return k;
}

Kind Goblin() {
  Kind k{"goblin"};
  k.bones = {{"body", "root", {0, 0.16f}}, {"head", "body", {0, 0.42f}}, {"arm", "body", {-0.3f, 0.22f}},
             {"footL", "root", {-0.14f, 0.08f}}, {"footR", "root", {0.14f, 0.08f}}};
  Canvas body(84, 76);
  Painter(body).Part(Shape::RoundRect({10, 6, 64, 66}, 24), kPale);
  Painter(body).Part(Shape::RoundRect({14, 44, 56, 14}, 4), Hex("a89a88"), {.outline = 1.5f});
  Canvas head(130, 96);
  Painter ph(head);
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
  k.parts.push_back({"hand", "arm", Limb(26, 26, kBody, 0), {13, 13}, {}});
  k.hornBone = "head";
  k.hornOffset = {0, 0.58f};
  return k;
}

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
    float s = left ? 1.0f : -1.0f, ox = left ? 96.0f : 4.0f;
    Shape shape = Shape::Polygon({{ox, 20}, {ox - s * 50, 6}, {ox - s * 92, 30}, {ox - s * 76, 44}, {ox - s * 60, 38},
                                  {ox - s * 46, 60}, {ox - s * 30, 48}, {ox - s * 10, 56}});
    Painter(w).Part(shape, kPale, {.depth = 0.12f});
    return w;
  };
  k.parts.push_back({"wingL", "wingL", wing(true), {96, 24}, {}});
  k.parts.push_back({"wingR", "wingR", wing(false), {4, 24}, {}});
  k.parts.push_back({"body", "body", body, {45, 50}, {}});
  k.hornBone = "body";
  k.hornOffset = {0, 0.3f};
  k.auraRadius = 0.45f;
  return k;
}

Kind Skeleton() {
  Kind k{"skeleton"};
  k.bones = {{"body", "root", {0, 0.18f}}, {"head", "body", {0, 0.4f}}, {"arm", "body", {-0.26f, 0.26f}},
             {"footL", "root", {-0.12f, 0.06f}}, {"footR", "root", {0.12f, 0.06f}}};
  Color bone = Hex("f4f0e6");
  Canvas ribs(76, 76);
  Painter pr(ribs);
  pr.Part(Shape::RoundRect({34, 4, 8, 70}, 4), bone, {.outline = 2});
  for (int i = 0; i < 3; ++i) pr.Part(Shape::RoundRect({12.0f + i * 3, 12.0f + i * 16, 52.0f - i * 6, 8}, 4), bone, {.outline = 2});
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
  pc.Part(Shape::Capsule({15, 90}, {15, 14}, 4).Union(Shape::Circle({9, 10}, 6)).Union(Shape::Circle({21, 10}, 6)), bone);
  k.parts.push_back({"footL", "footL", Limb(34, 20, bone, 0), {17, 12}, {}});
  k.parts.push_back({"footR", "footR", Limb(34, 20, bone, 0), {17, 12}, {}});
  k.parts.push_back({"body", "body", ribs, {38, 74}, {}});
  k.parts.push_back({"head", "head", skull, {45, 78}, {}});
  k.parts.push_back({"club", "arm", club, {15, 80}, {}});
  k.hornBone = "head";
  k.hornOffset = {0, 0.55f};
  return k;
}

Kind Imp() {
  Kind k{"imp", true};
  k.bones = {{"body", "root", {0, 0.55f}}, {"wingL", "body", {0.16f, 0.12f}}, {"wingR", "body", {0.28f, 0.1f}},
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
  Painter(tail).Part(Shape::Curve({4, 8}, {30, 44}, {58, 22}, 4, 2).Union(Shape::Polygon({{52, 14}, {68, 16}, {60, 32}})), kPale);
  k.parts.push_back({"wingR", "wingR", wing(), {8, 48}, {}});
  k.parts.push_back({"tail", "tail", tail, {6, 8}, {}});
  k.parts.push_back({"body", "body", body, {48, 56}, {}});
  k.parts.push_back({"wingL", "wingL", wing(), {8, 48}, {}});
  k.hornBone = "body";
  k.hornOffset = {0, 0.34f};
  return k;
}

Kind Golem() {
  Kind k{"golem"};
  k.bones = {{"body", "root", {0, 0.2f}}, {"fistL", "body", {-0.46f, 0.3f}}, {"fistR", "body", {0.46f, 0.3f}},
             {"footL", "root", {-0.2f, 0.08f}}, {"footR", "root", {0.2f, 0.08f}}};
  Canvas body(140, 130);
  Painter pb(body);
  Shape torso = Shape::Polygon({{20, 30}, {50, 6}, {98, 8}, {126, 34}, {118, 112}, {24, 118}});
  pb.Part(torso.Grow(-4).Grow(4), kPale, {.depth = 0.12f});
  body.Fill(Shape::Curve({40, 60}, {52, 76}, {44, 96}, 1.8f, 1), kDark, 0.7f);
  body.Fill(Shape::Curve({96, 40}, {90, 60}, {104, 80}, 1.8f, 1), kDark, 0.7f);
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
  k.parts.push_back({"fistL", "fistL", fist, {30, 30}, {}});
  k.hornBone = "body";
  k.hornOffset = {0, 0.92f};
  k.auraRadius = 0.75f;
  return k;
}

Kind Wisp() {
  Kind k{"wisp", true};
  k.bones = {{"body", "root", {0, 0.6f}}, {"core", "body", {0, -0.04f}}};
  Canvas flame(100, 120);
  Painter pf(flame);
  Shape f = Shape::Circle({50, 80}, 34).Union(Shape::Curve({50, 70}, {30, 40}, {58, 6}, 28, 2)).Union(Shape::Curve({70, 70}, {82, 44}, {74, 22}, 12, 2));
  pf.Glow(f, Color::White().WithAlpha(0.5f), 8);
  pf.Part(f, kBody, {.shade = 0.25f});
  Eyes(flame, {40, 80}, {60, 80}, 6);
  Canvas core(40, 40);
  Painter(core).Glow(Shape::Circle({20, 20}, 8), Color::White().WithAlpha(0.8f), 8);
  k.parts.push_back({"body", "body", flame, {50, 80}, {}});
  k.parts.push_back({"core", "core", core, {20, 20}, {}});
  k.hornBone = "body";
  k.hornOffset = {0, 0.38f};
  return k;
}

Kind Mushroom() {
  Kind k{"mushroom"};
  k.bones = {{"body", "root", {0, 0.1f}}, {"cap", "body", {0, 0.4f}}, {"footL", "root", {-0.12f, 0.06f}}, {"footR", "root", {0.12f, 0.06f}}};
  Canvas stem(80, 70);
  Painter(stem).Part(Shape::RoundRect({16, 4, 48, 62}, 20), Hex("fff6e6"));
  Eyes(stem, {30, 30}, {50, 30}, 6);
  stem.Fill(Shape::Curve({34, 46}, {40, 52}, {46, 46}, 1.6f, 1.6f), kDark);
  Canvas cap(140, 80);
  Painter pc(cap);
  Shape dome = Shape::Ellipse({70, 52}, {64, 40}).Intersect(Shape::RoundRect({0, 0, 140, 70}, 0));
  pc.Part(dome.Union(Shape::RoundRect({8, 56, 124, 14}, 7)), kBody, {.gloss = true});
  for (Vec2 s : {Vec2{40, 36}, Vec2{78, 24}, Vec2{104, 44}, Vec2{64, 54}}) pc.Flat(Shape::Ellipse(s, {10, 7}), Hex("fffaf0"), 1.5f);
  k.parts.push_back({"footL", "footL", Limb(30, 20, kPale, 0), {15, 12}, {}});
  k.parts.push_back({"footR", "footR", Limb(30, 20, kPale, 0), {15, 12}, {}});
  k.parts.push_back({"body", "body", stem, {40, 66}, {}});
  k.parts.push_back({"cap", "cap", cap, {70, 66}, {}});
  k.hornBone = "cap";
  k.hornOffset = {0, 0.52f};
  return k;
}

Canvas Horns() {
  Canvas c(120, 60);
  Painter p(c);
  Color horn = Hex("3a2a40");
  p.Part(Shape::Curve({40, 56}, {20, 40}, {12, 6}, 9, 2), horn);
  p.Part(Shape::Curve({80, 56}, {100, 40}, {108, 6}, 9, 2), horn);
  return c;
}

Canvas Aura(float radiusUnits) {
  int r = static_cast<int>(radiusUnits * kPpu);
  Canvas c(r * 2 + 20, r * 2 + 20);
  c.Fill(Shape::Circle({r + 10.0f, r + 10.0f}, static_cast<float>(r)), Hex("3a0a4a"), 0.75f, static_cast<float>(r) * 0.9f);
  return c;
}

void Animate(RigBuilder& rig, const Kind& k) {
  auto has = [&](const char* bone) {
    for (auto& b : k.bones)
      if (std::get<0>(b) == bone) return true;
    return false;
  };
  if (k.flyer) {
    rig.Translate("Idle", "body", {{0, 0, 0}, {0.5f, 0, 0.08f}, {1.0f, 0, 0}});
    rig.Translate("walk", "body", {{0, 0, 0}, {0.3f, 0, 0.1f}, {0.6f, 0, 0}});
    rig.Rotate("walk", "body", {{0, 4}, {0.3f, -4}, {0.6f, 4}});
  } else {
    // Squash and stretch on the spot, and a hop-like squash while walking.
    rig.Scale("Idle", "body", {{0, 1, 1}, {0.5f, 1.05f, 0.95f}, {1.0f, 1, 1}});
    rig.Scale("walk", "body", {{0, 1.06f, 0.94f}, {0.2f, 0.95f, 1.06f}, {0.4f, 1.06f, 0.94f}});
    rig.Translate("walk", "body", {{0, 0, 0}, {0.2f, 0, 0.06f}, {0.4f, 0, 0}});
  }
  if (has("wingL")) {
    rig.Rotate("Idle", "wingL", {{0, 0}, {0.15f, -35}, {0.3f, 0}});
    rig.Rotate("Idle", "wingR", {{0, 0}, {0.15f, 35}, {0.3f, 0}});
    rig.Rotate("walk", "wingL", {{0, 0}, {0.1f, -40}, {0.2f, 0}});
    rig.Rotate("walk", "wingR", {{0, 0}, {0.1f, 40}, {0.2f, 0}});
  }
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
  rig.Duration("Idle", k.flyer && has("wingL") ? 0.9f : 1.0f);
  // Hit: a recoil; pair with the "flash" skin for the white flash.
  rig.Translate("hit", "body", {{0, 0, 0}, {0.06f, 0.08f, 0}, {0.2f, 0, 0}});
  rig.Scale("hit", "body", {{0, 1}, {0.06f, 0.9f, 1.1f}, {0.2f, 1}});
}

}  // namespace

void GenerateMonsters(AssetSink& sink) {
  std::vector<std::function<Kind()>> kinds = {Slime, Goblin, Bat, Skeleton, Imp, Golem, Wisp, Mushroom};
  Canvas horns = Horns();
  for (auto& make : kinds) {
    Kind k = make();
    RigBuilder rig(sink, "monster_" + k.name, kPpu);
    rig.Bone("root", "", {0, 0});
    for (auto& [name, parent, pos] : k.bones) rig.Bone(name, parent, pos);
    rig.Slot("aura", "body", "aura");
    for (const PartSpec& p : k.parts) rig.Slot(p.slot, p.bone, p.slot);
    rig.Slot("horns", k.hornBone, "horns");
    std::string dir = "monster/" + k.name + "/";
    for (const PartSpec& p : k.parts) {
      rig.Part("default", p.slot, p.slot, dir + p.slot, p.canvas, p.pivot, p.offset);
      rig.Part("flash", p.slot, p.slot, dir + p.slot + "_flash", p.canvas.Silhouette(Hex("fffdf8")), p.pivot, p.offset);
    }
    // Hard monsters: horns and a dark aura; only this skin has pictures for those slots.
    Canvas aura = Aura(k.auraRadius);
    rig.Part("hard", "aura", "aura", dir + "aura", aura, {aura.Width() / 2.0f, aura.Height() / 2.0f}, {0, k.auraRadius * 0.8f});
    rig.Part("hard", "horns", "horns", dir + "horns", horns, {60, 56}, k.hornOffset);
    Animate(rig, k);
    GeneratedRigs().push_back({"monster_" + k.name, rig.Finish()});
  }
}

}  // namespace mageborn::engine::art
