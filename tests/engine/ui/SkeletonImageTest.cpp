#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/SkeletonImage.h"
#include "tests/engine/ui/UiFixture.h"

namespace mageborn::engine::testing {
namespace {

// An arm bone one unit right of the root, turned to point up, with a 2x1 part from its base
// and a lift of one unit over a second.
constexpr const char* kArm = R"({
  "skeleton": {"name": "arm", "format": 1},
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1, "y": 0, "rotation": 90}],
  "slots": [{"name": "arm", "bone": "arm", "attachment": "arm"}],
  "skins": {"default": {"arm": {"arm": {"image": "test/part", "width": 2, "height": 1, "pivotX": 0, "pivotY": 0.5}}}},
  "animations": {"Lift": {"duration": 1, "bones": {"arm": {"translate": [{"time": 0, "x": 0, "y": 0},
                                                                         {"time": 1, "x": 0, "y": 1}]}}}}
})";

class SkeletonImageTest : public UiFixture {
 protected:
  SkeletonImageTest()
      : dir_(std::filesystem::temp_directory_path() / ("mageborn-skeleton-image-" + std::to_string(getpid()))) {
    WritePicture("images/test/part", 10, 10);
    WritePicture("test/held", 32, 16);
    engine().resources().AddRoot(dir_);
    engine().AddModule<RenderModule>(engine(), CreateNullRenderer());
    data_ = std::make_shared<const SkeletonData>(SkeletonData::Parse(kArm));
  }
  ~SkeletonImageTest() override { std::filesystem::remove_all(dir_); }

  void WritePicture(const std::string& path, int w, int h) {
    const auto file = dir_ / (path + ".png");
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
    SDL_FreeSurface(s);
  }
  SkeletonImage& Figure() {
    auto& figure = Box("Figure", {100, 100, 400, 300}).gameObject().AddComponent<SkeletonImage>();
    figure.SetSkeleton(data_);
    return figure;
  }
  static void ExpectRect(const Rect& r, Rect want) {
    EXPECT_NEAR(r.x, want.x, 0.05f);
    EXPECT_NEAR(r.y, want.y, 0.05f);
    EXPECT_NEAR(r.width, want.width, 0.05f);
    EXPECT_NEAR(r.height, want.height, 0.05f);
  }

  std::filesystem::path dir_;
  std::shared_ptr<const SkeletonData> data_;
};

TEST_F(SkeletonImageTest, PartsAndHeldPicturesLandWhereTheBonesPutThemInTheRect) {
  SkeletonImage& figure = Figure();
  figure.unitSize = 50;  // the root at the middle of the bottom edge: (300, 100)
  Frame();
  // The part points up from the arm bone at (1, 0): x 0.5..1.5, y 0..2 units.
  ExpectRect(figure.drawnBounds(), {325, 100, 50, 100});
  // A 2x1-unit picture centred on the arm turns with it: 1 wide, 2 tall.
  figure.SetBonePictures({{"arm", Sprite{"test/held", {}, 16, {0.5f, 0.5f}}}});
  Frame();
  ExpectRect(figure.drawnBounds(), {325, 50, 50, 150});
  // A bone the skeleton lacks holds nothing.
  figure.SetBonePictures({{"hand", Sprite{"test/held", {}, 16, {0.5f, 0.5f}}}});
  Frame();
  ExpectRect(figure.drawnBounds(), {325, 100, 50, 100});
}

TEST_F(SkeletonImageTest, FittedToItsRectItStandsOnTheBottomAndAnimatesOnUnscaledTime) {
  SkeletonImage& figure = Figure();
  figure.fitToRect = true;
  figure.fitMargin = 10;
  figure.SetBonePictures({{"arm", Sprite{"test/held", {}, 16, {0.5f, 0.5f}}}});
  Frame();
  // Setup pose with the held picture: 1 x 3 units, so the height decides: 280 / 3 a unit.
  const float unit = 280.0f / 3.0f;
  ExpectRect(figure.drawnBounds(), {300 - unit / 2, 110, unit, 280});

  EXPECT_FALSE(figure.SetAnimation("Jump"));
  ASSERT_TRUE(figure.SetAnimation("Lift"));
  engine().time().SetTimeScale(0);  // a menu over a paused field
  Frames(30);
  // Half a second in: lifted half a unit, at the size the setup pose gave.
  EXPECT_NEAR(figure.drawnBounds().y, 110 + unit * 0.5f, 1.0f);
  EXPECT_NEAR(figure.drawnBounds().height, 280, 0.05f);
  // Shown again as it is (a board reloaded): the lift goes on instead of starting over.
  figure.SetSkeleton(data_);
  EXPECT_TRUE(figure.SetAnimation("Lift"));
  Frames(6);
  EXPECT_NEAR(figure.drawnBounds().y, 110 + unit * 0.6f, 1.0f);
  EXPECT_EQ(figure.CurrentAnimation(), "Lift");

  figure.SetSkeleton(nullptr);
  Frame();
  EXPECT_EQ(figure.skeleton(), nullptr);
  EXPECT_EQ(figure.drawnBounds().width, 0);
}

}  // namespace
}  // namespace mageborn::engine::testing
