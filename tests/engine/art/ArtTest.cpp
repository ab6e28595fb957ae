/*
 * Draws shapes, writes sound files and generates the mage's art, then checks the results as a
 * consumer would. Files go through an AssetSink rooted in a temporary folder, and the mage test
 * loads the written skeleton back with the engine's own SkeletonData and Skeleton. That ties the
 * generator to the names the loader looks up: skins, animations, the weapon bone and the image
 * paths.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/art/ArtContent.h"
#include "engine/art/AssetSink.h"
#include "engine/art/Canvas.h"
#include "tests/support/TempFolder.h"

namespace mageborn::engine::art {
namespace {

namespace fs = std::filesystem;

TEST(Canvas, FillsShapesWithAnAntiAliasedEdge) {
  Canvas c(40, 40);
  // Pixel centres lie on half units. Pixel (30,20) is centred on (30.5,20.5), about 10.51 from the
  // circle's centre, just past the radius of 10.25.
  c.Fill(Shape::Circle({20, 20}, 10.25f), Hex("ff0000"));
  EXPECT_FLOAT_EQ(c.At(20, 20).a, 1.0f);
  EXPECT_FLOAT_EQ(c.At(20, 20).r, 1.0f);
  EXPECT_FLOAT_EQ(c.At(2, 2).a, 0.0f);
  // The pixel whose centre lies about 0.26 px outside the edge is partly covered.
  float edge = c.At(30, 20).a;
  EXPECT_GT(edge, 0.0f);
  EXPECT_LT(edge, 1.0f);
  // Subtracting leaves a hole.
  Canvas ring(40, 40);
  ring.Fill(Shape::Circle({20, 20}, 12).Subtract(Shape::Circle({20, 20}, 6)), Color::White());
  EXPECT_FLOAT_EQ(ring.At(20, 20).a, 0.0f);
  // This pixel's centre is about 8.5 from the middle, between the hole's 6 and the outer 12, so it
  // is fully covered.
  EXPECT_FLOAT_EQ(ring.At(20, 11).a, 1.0f);
}

TEST(AssetSink, WritesPcmWaveFiles) {
  const mageborn::testing::TempFolder temp("mageborn-art");
  const fs::path& dir = temp.path();
  AssetSink sink(dir.string());
  sink.Wav("sounds/beep", {0.0f, 0.5f, -1.0f, 2.0f}, 22050);
  fs::path f = dir / "sounds/beep.wav";
  ASSERT_TRUE(fs::exists(f));
  // A 44-byte header, then four samples of two bytes each: 52 bytes.
  EXPECT_EQ(fs::file_size(f), 44u + 4 * 2);
  std::ifstream in(f, std::ios::binary);
  std::string head(44, '\0');
  in.read(head.data(), 44);
  EXPECT_EQ(head.substr(0, 4), "RIFF");
  EXPECT_EQ(head.substr(8, 8), "WAVEfmt ");
  int16_t samples[4];
  in.read(reinterpret_cast<char*>(samples), sizeof samples);
  // Full scale is 32767 in both directions, so -1.0 gives -32767 and not -32768.
  EXPECT_EQ(samples[2], -32767);
  EXPECT_EQ(samples[3], 32767) << "out-of-range samples are clipped";
}

TEST(GeneratedMage, LoadsWithItsCostumesAnimationsAndWeaponBone) {
  const mageborn::testing::TempFolder temp("mageborn-art");
  const fs::path& dir = temp.path();
  AssetSink sink(dir.string());
  GenerateMage(sink);
  auto data = std::make_shared<SkeletonData>(SkeletonData::LoadFile((dir / "skeletons/mage.json").string()));
  for (const char* skin : {"costume0", "costume1", "costume2", "costume3"})
    EXPECT_NE(data->FindSkin(skin), nullptr) << skin;
  for (const char* anim : {"Idle", "walk", "jump", "fall", "attack", "hit", "die"})
    EXPECT_NE(data->FindAnimation(anim), nullptr) << anim;
  Skeleton sk(data);
  for (const char* skin : {"costume0", "costume3"}) {
    ASSERT_TRUE(sk.SetSkin(skin));
    sk.UpdateWorldTransform();
    auto items = sk.DrawItems();
    EXPECT_EQ(items.size(), data->slots.size()) << "every slot shows a picture in " << skin;
    // A draw item's image is a path below images/ without its extension, so the file name is
    // rebuilt here.
    for (const auto& item : items) EXPECT_TRUE(fs::exists(dir / ("images/" + item.image + ".png"))) << item.image;
  }
  // Still the pose from the loop's last pass, with costume3 on.
  auto weapon = sk.BoneWorldPosition("Weapon1");
  ASSERT_TRUE(weapon.has_value());
  EXPECT_LT(weapon->x, 0.0f) << "the staff is held in front, and the mage faces left";
  EXPECT_GT(weapon->y, 0.3f);
  // The skeleton belongs to the sink it was generated into, so icons drawn from a second sink
  // never pose the first one's rigs.
  AssetSink again(dir.string());
  GenerateMage(again);
  // One rig after two GenerateMage calls in this process: a list shared between sinks would hold
  // two.
  ASSERT_EQ(again.Rigs().size(), 1u);
  EXPECT_EQ(again.Rigs()[0].name, "mage");
}

}  // namespace
}  // namespace mageborn::engine::art
