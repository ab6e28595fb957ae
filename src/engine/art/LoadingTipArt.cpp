// The loading scene's tip icons ("LoadingTip/<i>", one per row of the LoadingTip sheet): a round
// badge in the game's gold-rimmed look with a motif that says what the tip is about.
#include <cmath>
#include <string>

#include "engine/art/ArtContent.h"
#include "engine/art/Painter.h"

namespace mageborn::engine::art {
namespace {

constexpr int S = 128;
constexpr Vec2 kMid{64, 64};

Shape ArrowUp(float x, float top, float width, float length) {
  const float h = width * 0.5f;
  return Shape::Polygon({{x, top},
                         {x + width, top + width},
                         {x + h * 0.5f, top + width},
                         {x + h * 0.5f, top + length},
                         {x - h * 0.5f, top + length},
                         {x - h * 0.5f, top + width},
                         {x - width, top + width}});
}

// Each motif in the tip's own colour; the badge behind it is shared.
void Motif(Painter& p, int tip) {
  const Color gold = Hex("ffd24a"), cream = Hex("fff2d8");
  switch (tip) {
    case 0: {  // auto-hunt: two arrows chasing each other round
      Shape ring = Shape::Circle(kMid, 34).Subtract(Shape::Circle(kMid, 24));
      Shape cut = Shape::Polygon({{64, 64}, {128, 40}, {128, 88}}).Union(Shape::Polygon({{64, 64}, {0, 88}, {0, 40}}));
      p.Part(ring.Subtract(cut), Hex("6ae8ff"));
      p.Part(Shape::Polygon({{86, 30}, {108, 50}, {82, 56}}), Hex("6ae8ff"));
      p.Part(Shape::Polygon({{42, 98}, {20, 78}, {46, 72}}), Hex("6ae8ff"));
      break;
    }
    case 1:  // gold into attack: a coin with a rising arrow
      p.Part(Shape::Circle({54, 72}, 28), gold, {.gloss = true});
      p.Part(Shape::RoundRect({49, 56, 10, 32}, 4), Darker(gold, 0.35f), {.outlined = false});
      p.Part(ArrowUp(92, 22, 18, 66), Hex("ff6a4a"));
      break;
    case 2:  // level up: an arrow with three small stars (stat points) and one large (skill point)
      p.Part(ArrowUp(64, 22, 28, 84), Hex("7aff8a"));
      for (int i = 0; i < 3; ++i) p.Part(Shape::Star({28.0f, 40.0f + i * 26}, 5, 10, 4.5f), gold, {.outline = 1.5f});
      p.Part(Shape::Star({100, 52}, 5, 16, 7), Hex("8ad0ff"), {.outline = 2});
      break;
    case 3:  // four alike make one better: four small orbs feeding a bigger one
      for (int i = 0; i < 4; ++i) p.Part(Shape::Circle({28.0f + i * 24, 96}, 9), Hex("5ac85a"), {.gloss = true});
      p.Part(ArrowUp(64, 56, 12, 26), cream);
      p.Part(Shape::Circle({64, 40}, 18), Hex("4a9aff"), {.gloss = true});
      break;
    case 4:  // the goblin raid: a shield with a mana stone
      p.Part(Shape::Polygon({{64, 18}, {102, 32}, {98, 72}, {64, 108}, {30, 72}, {26, 32}}), Hex("c8a06a"));
      p.Part(Shape::Polygon({{64, 40}, {80, 62}, {64, 86}, {48, 62}}), Hex("3a8aff"), {.gloss = true});
      break;
    case 5:  // the dungeon: a tower of floors
      for (int i = 0; i < 4; ++i) {
        const float w = 68.0f - i * 12, y = 92.0f - i * 20;
        p.Part(Shape::RoundRect({64 - w / 2, y, w, 18}, 3), Darker(Hex("b0a0d8"), 0.1f * i));
      }
      p.Part(Shape::Star({64, 22}, 5, 10, 4.5f), gold, {.outline = 1.5f});
      break;
    case 6:  // the boss raid: a crown
      p.Part(Shape::Polygon({{24, 92}, {20, 40}, {44, 64}, {64, 30}, {84, 64}, {108, 40}, {104, 92}}), gold,
             {.gloss = true});
      for (float x : {44.0f, 64.0f, 84.0f}) p.Part(Shape::Circle({x, 80}, 6), Hex("ff4a6a"), {.outline = 1.5f});
      break;
    case 7: {  // costume options kept under lock
      Shape shackle = Shape::RoundRect({40, 20, 48, 56}, 22).Subtract(Shape::RoundRect({50, 30, 28, 56}, 14));
      p.Part(shackle.Subtract(Shape::RoundRect({30, 58, 68, 50}, 0)), Hex("c8c8d8"));
      p.Part(Shape::RoundRect({30, 56, 68, 50}, 10), gold);
      p.Part(Shape::Circle({64, 76}, 7).Union(Shape::RoundRect({60, 78, 8, 16}, 3)), Darker(gold, 0.6f),
             {.outlined = false});
      break;
    }
    case 8:  // pets: a paw print beside a fragment
      p.Part(Shape::Ellipse({56, 78}, {22, 18}), Hex("ffb0c8"));
      for (int i = 0; i < 4; ++i) {
        const float a = (-150.0f + i * 40) * mathf::kPi / 180;
        p.Part(Shape::Circle({56 + std::cos(a) * 32, 74 + std::sin(a) * 30}, 8), Hex("ffb0c8"));
      }
      p.Part(Shape::Polygon({{100, 62}, {110, 80}, {102, 102}, {88, 86}}), Hex("a86aff"), {.gloss = true});
      break;
    case 9:  // daily missions: a calendar page with a check
      p.Part(Shape::RoundRect({26, 28, 76, 74}, 8), cream);
      p.Part(Shape::RoundRect({26, 28, 76, 18}, 6), Hex("e8503a"), {.outlined = false});
      p.Part(Shape::Polygon({{40, 70}, {50, 62}, {60, 74}, {84, 52}, {92, 62}, {60, 90}}), Hex("3ac85a"),
             {.outline = 1.5f});
      break;
    case 10:  // death costs experience: a red potion
      p.Part(Shape::Circle({64, 76}, 30), Hex("e8303a"), {.gloss = true});
      p.Part(Shape::RoundRect({54, 26, 20, 26}, 4), Hex("d8f0ff"));
      p.Part(Shape::RoundRect({50, 20, 28, 10}, 3), Hex("a06a3a"));
      break;
    default:  // the collection: an open book with a monster's eye mark
      p.Part(Shape::Polygon({{20, 38}, {62, 46}, {62, 100}, {20, 92}}), cream);
      p.Part(Shape::Polygon({{66, 46}, {108, 38}, {108, 92}, {66, 100}}), cream);
      p.Part(Shape::Ellipse({86, 68}, {12, 8}), Hex("5ac85a"), {.outline = 1.5f});
      p.Part(Shape::Circle({86, 68}, 4), Hex("2a1f3a"), {.outlined = false});
      break;
  }
}

}  // namespace

void GenerateLoadingTipIcons(AssetSink& sink) {
  // Badge colours go round the wheel so neighbouring tips look apart.
  static const char* const kBadge[kLoadingTipIcons] = {"2a4a6a", "5a3a1f", "1f4a2a", "2a3a5a", "4a3a1f", "3a2a5a",
                                                       "5a1f2a", "3a3a4a", "5a2a4a", "4a2a1f", "4a1f1f", "1f4a4a"};
  for (int i = 0; i < kLoadingTipIcons; ++i) {
    Canvas c(S, S);
    Painter p(c);
    p.Gradient(Shape::Circle(kMid, 58), Lighter(Hex(kBadge[i]), 0.15f), Darker(Hex(kBadge[i]), 0.35f));
    p.Part(Shape::Circle(kMid, 58).Subtract(Shape::Circle(kMid, 52)), Hex("e8b84a"), {.outline = 2});
    Motif(p, i);
    sink.Png("LoadingTip/" + std::to_string(i), c);
  }
}

}  // namespace mageborn::engine::art
