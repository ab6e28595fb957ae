/*
 * Lays out what a sink has collected on one large canvas and saves it as a PNG. Pictures come
 * first in a grid of 96 px cells, 24 to a row; below them each skeleton is drawn in three poses,
 * 12 poses to a row. The sink is read after the generators have filled it and is not changed.
 */
#include "engine/art/ContactSheet.h"

#include <algorithm>

#include "engine/art/ArtContent.h"
#include "engine/art/Painter.h"

namespace mageborn::engine::art {

void WriteContactSheet(const AssetSink& sink, const std::string& path) {
  constexpr int kCell = 96, kCols = 24, kRigCell = 200;
  const auto& pics = sink.Pictures();
  const auto& rigs = sink.Rigs();
  // Three poses per rig, rounded up to rows of 12: 5 rigs make 15 poses and so 2 rows.
  int rigRows = static_cast<int>((rigs.size() * 3 + 11) / 12);
  int rows = static_cast<int>((pics.size() + kCols - 1) / kCols);
  Canvas sheet(kCols * kCell, rows * kCell + rigRows * kRigCell);
  // A mid-dark checker so both light and dark art stay visible.
  for (int y = 0; y < sheet.Height(); ++y)
    for (int x = 0; x < sheet.Width(); ++x) sheet.At(x, y) = ((x / 12 + y / 12) % 2) ? Hex("4a4458") : Hex("3c3648");
  for (size_t i = 0; i < pics.size(); ++i) {
    const Canvas& c = pics[i].canvas;
    // Fits the longer side into 90 px, leaving a margin of at least 3 px. The cap at 1 keeps small
    // pictures at their real size.
    float s = std::min(1.0f, static_cast<float>(kCell - 6) / static_cast<float>(std::max(c.Width(), c.Height())));
    float w = static_cast<float>(c.Width()) * s, h = static_cast<float>(c.Height()) * s;
    float x = static_cast<float>(static_cast<int>(i) % kCols * kCell) + (kCell - w) / 2;
    float y = static_cast<float>(static_cast<int>(i) / kCols * kCell) + (kCell - h) / 2;
    sheet.DrawScaled(c, {x, y, w, h});
  }
  // Posed skeletons: setup, a quarter into the first animation, and a tinted third skin.
  static const Color kTints[] = {Hex("8fd16a"), Hex("e86a6a"), Hex("6ab0e8"), Hex("d08ae8")};
  int cell = 0;
  for (size_t r = 0; r < rigs.size(); ++r) {
    const SkeletonData& d = rigs[r].data;
    float height = 0;
    for (const auto& b : d.bones) height = std::max(height, b.position.y);
    bool big = rigs[r].name.rfind("boss", 0) == 0;
    float ppu = big ? 15.0f : 70.0f;
    bool neutral = rigs[r].name.rfind("monster", 0) == 0;
    const char* anims[] = {"Idle", "walk", "attack"};
    for (int k = 0; k < 3; ++k, ++cell) {
      // The third pose takes a skin other than the first, varying with the rig: with 4 skins, rig
      // 4 uses index 1 + 4 % 3 = 2. The size test comes first because one skin would make the
      // divisor 0.
      std::string skin = k == 2 && d.skins.size() > 1
                             ? d.skins[std::min<size_t>(d.skins.size() - 1, 1 + r % (d.skins.size() - 1))].name
                             : "default";
      // Centred in its cell with the ground 24 px above the bottom edge, below all picture rows.
      Vec2 origin{static_cast<float>(cell % 12 * kRigCell + kRigCell / 2),
                  static_cast<float>(rows * kCell + cell / 12 * kRigCell + kRigCell - 24)};
      Painter(sheet).GroundShadow(origin, {40, 8});
      // Rigs lacking the wanted animation fall back to "Walk", then to "Idle".
      std::string anim = d.FindAnimation(anims[k]) ? anims[k] : (d.FindAnimation("Walk") ? "Walk" : "Idle");
      DrawSkeleton(sink, d, skin, anim, 0.12f + 0.1f * static_cast<float>(k), sheet, origin, ppu,
                   neutral ? kTints[r % 4] : Color::White());
    }
  }
  // Png expects a name without extension, so the last four characters (".png") are cut. A
  // temporary sink writes it, as the given one is const.
  AssetSink(std::string()).Png(path.substr(0, path.size() - 4), sheet);
}

}  // namespace mageborn::engine::art
