#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/render/Camera2D.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "tests/engine/core/EngineFixture.h"

namespace mageborn::engine {
namespace {

struct Rgb {
  int r, g, b;
};

// A saved PNG, read back for pixel checks.
class Picture {
 public:
  explicit Picture(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (loaded != nullptr) {
      surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Picture() {
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
  }
  bool ok() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  Rgb At(int x, int y) const {
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const uint8_t* p = row + x * 4;
    return {p[0], p[1], p[2]};
  }
  // Pixels in the rect within `tolerance` of the colour on every channel.
  int Count(SDL_Rect r, Rgb c, int tolerance) const {
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
      for (int x = r.x; x < r.x + r.w; ++x) {
        const Rgb p = At(x, y);
        if (std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance)
          ++n;
      }
    }
    return n;
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

std::unique_ptr<Renderer> Offscreen() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  SdlRendererOptions o;
  o.hidden = true;
  o.software = true;
  return CreateSdlRenderer(o);
}

class RenderedPng : public testing::EngineFixture {
 protected:
  // The render module on the software renderer and a camera 10 units tall (72 px per unit).
  void StartWorld() {
    auto renderer = Offscreen();
    ASSERT_NE(renderer, nullptr);
    render_ = &engine().AddModule<RenderModule>(engine(), std::move(renderer));
    scene().CreateGameObject("Camera").AddComponent<Camera2D>().orthographicSize = 5;
  }
  // Runs one frame and reads back what it showed.
  std::unique_ptr<Picture> Shoot(const std::string& name) {
    if (render_ == nullptr) return nullptr;
    render_->RequestScreenshot(dir() / name);
    Step();
    if (render_->lastScreenshotResult() != std::optional<bool>(true)) return nullptr;
    auto pic = std::make_unique<Picture>(dir() / name);
    return pic->ok() ? std::move(pic) : nullptr;
  }
  RenderModule* render_ = nullptr;

  // A solid square picture under the test's own asset root.
  // A picture of w x h pixels in one colour; with a border, the border in the second colour.
  void WritePicture(const std::string& path, Rgb c, int w = 10, int h = 10, int border = 0, Rgb inner = {}) {
    const auto file = dir() / (path + ".png");
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    auto rgba = [&](Rgb k) {
      return SDL_MapRGBA(s->format, static_cast<Uint8>(k.r), static_cast<Uint8>(k.g), static_cast<Uint8>(k.b), 255);
    };
    SDL_FillRect(s, nullptr, rgba(c));
    if (border > 0) {
      const SDL_Rect middle{border, border, w - 2 * border, h - 2 * border};
      SDL_FillRect(s, &middle, rgba(inner));
    }
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
    SDL_FreeSurface(s);
    engine().resources().AddRoot(dir());
  }
};

// A lower rendering resolution draws the same output coordinates into fewer pixels, scaled up
// to the window; input keeps mapping window pixels as before.
TEST_F(RenderedPng, ALowerResolutionDrawsTheSameFrameInFewerPixels) {
  auto r = Offscreen();
  ASSERT_NE(r, nullptr);
  r->SetRenderResolution(640, 360);
  EXPECT_EQ(r->renderResolution(), Vec2(640, 360));
  EXPECT_EQ(r->windowPixels(), Vec2(1280, 720));
  EXPECT_EQ(r->outputSize(), Vec2(1280, 720));
  EXPECT_EQ(r->WindowToOutput({640, 360}), Vec2(640, 360));
  for (int frame = 0; frame < 2; ++frame) {
    r->BeginFrame(Color{1, 0, 0, 1});
    r->FillRect({0, 0, 640, 720}, Color{0, 0, 1, 1});
    const auto file = dir() / "low.png";
    ASSERT_TRUE(r->SaveScreenshot(file));
    r->Present();
    Picture pic(file);
    ASSERT_TRUE(pic.ok());
    EXPECT_EQ(pic.width(), 640);
    EXPECT_EQ(pic.height(), 360);
    EXPECT_EQ(pic.Count({0, 0, 320, 360}, {0, 0, 255}, 2), 320 * 360);
    EXPECT_EQ(pic.Count({320, 0, 320, 360}, {255, 0, 0}, 2), 320 * 360);
  }
  // A size the window does not exceed, or none, draws at the window's size again.
  for (const auto& [w, h] : {std::pair{1500, 843}, std::pair{0, 0}}) {
    r->SetRenderResolution(w, h);
    EXPECT_EQ(r->renderResolution(), Vec2(1280, 720)) << w;
  }
}

// Filled rectangles cover the same whole pixels in the same colour at any size and under a clip:
// small ones are filled by the blitter, large translucent ones (a popup's dim) blended straight
// into the window's pixels, opaque ones without blending.
TEST_F(RenderedPng, FillsCoverTheirWholePixelsInTheirColourAtAnySize) {
  auto r = Offscreen();
  ASSERT_NE(r, nullptr);
  struct Case {
    Rect rect;
    Color color;
    SDL_Rect covered;  // the pixels: positions and sizes cut to whole pixels
    Rgb expected;      // over the grey background
    Rect clip{};       // none when empty
  };
  const Rgb grey{100, 100, 100};
  const Case cases[] = {
      {{0, 0, 1280, 720}, Color::Rgba8(0, 0, 0, 178), {0, 0, 1280, 720}, {29, 29, 29}},
      {{10.6f, 20.3f, 700.5f, 301.7f}, Color::Rgba8(255, 0, 0, 128), {10, 20, 700, 301}, {178, 50, 50}},
      {{300, 400, 257, 65}, Color::Rgba8(0, 255, 0, 64), {300, 400, 257, 65}, {75, 139, 75}},
      {{900, 500, 40, 30}, Color::Rgba8(0, 0, 255, 128), {900, 500, 40, 30}, {50, 50, 178}},
      {{800.7f, 100.2f, 300.9f, 200}, Color::Rgba8(0, 0, 255), {800, 100, 300, 200}, {0, 0, 255}},
      // Inside a mask: only the clip's pixels.
      {{0, 0, 1280, 720}, Color::Rgba8(255, 0, 0, 128), {100, 50, 400, 300}, {178, 50, 50}, {100, 50, 400, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.covered.x) + "," + std::to_string(c.covered.y));
    for (int frame = 0; frame < 2; ++frame) {
      r->BeginFrame(Color::Rgba8(100, 100, 100));
      if (c.clip.width > 0) r->PushClip(c.clip);
      r->FillRect(c.rect, c.color);
      if (c.clip.width > 0) r->PopClip();
      const auto file = dir() / "fill.png";
      ASSERT_TRUE(r->SaveScreenshot(file));
      r->Present();
      Picture pic(file);
      ASSERT_TRUE(pic.ok());
      const SDL_Rect& in = c.covered;
      EXPECT_EQ(pic.Count(in, c.expected, 2), in.w * in.h);
      const int outside = 1280 * 720 - in.w * in.h;
      EXPECT_EQ(pic.Count({0, 0, 1280, 720}, grey, 0) - pic.Count(in, grey, 0), outside);
    }
  }
}

TEST_F(RenderedPng, TextAppearsInItsColourInsideItsBox) {
  auto r = Offscreen();
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->outputSize(), Vec2(1280, 720));
  TextStyle s;
  s.size = 48;
  s.bold = true;
  const Rect box{100, 100, 500, 120};
  r->BeginFrame(Color::Black());
  r->DrawText("가나 <color=#ff3030>마법</color>", box, s);
  const auto file = dir() / "text.png";
  ASSERT_TRUE(r->SaveScreenshot(file));
  r->Present();

  Picture pic(file);
  ASSERT_TRUE(pic.ok());
  ASSERT_EQ(pic.width(), 1280);
  const TextMetrics m = r->MeasureText("가나 <color=#ff3030>마법</color>", s);
  const int textRight = 100 + static_cast<int>(m.size.x);
  const int tol = 40;  // text edges differ by a few levels between back-ends
  // The tagged word is red and right of the white one; nothing is drawn outside the block.
  const int white = pic.Count({100, 100, textRight - 100, static_cast<int>(m.size.y)}, {255, 255, 255}, tol);
  const int red = pic.Count({100, 100, textRight - 100, static_cast<int>(m.size.y)}, {255, 48, 48}, tol);
  EXPECT_GT(white, 100);
  EXPECT_GT(red, 100);
  const int redLeftHalf =
      pic.Count({100, 100, (textRight - 100) / 2 - 10, static_cast<int>(m.size.y)}, {255, 48, 48}, tol);
  EXPECT_EQ(redLeftHalf, 0);
  EXPECT_EQ(pic.Count({textRight + 2, 0, 1280 - textRight - 2, 720}, {0, 0, 0}, 0), (1280 - textRight - 2) * 720);
  EXPECT_EQ(pic.Count({0, 0, 1280, 98}, {0, 0, 0}, 0), 1280 * 98);
}

TEST_F(RenderedPng, SceneFrameShowsSpriteAndWorldTextWhereTheCameraPutsThem) {
  WritePicture("Test/Blue", {0, 0, 255});

  StartWorld();
  GameObject& box = scene().CreateGameObject("Box");
  box.AddComponent<SpriteRenderer>(Sprite{"Test/Blue", {}, 10.0f, {0.5f, 0.5f}});
  GameObject& label = scene().CreateGameObject("Label");
  label.transform().SetPosition({0, 2});
  auto& text = label.AddComponent<WorldText>("777");
  text.style.size = 40;
  text.style.color = Color::Rgba8(255, 220, 0);

  auto shot = Shoot("frame.png");
  ASSERT_NE(shot, nullptr);
  const Picture& pic = *shot;
  // 1 unit = 72 px: the sprite covers 604..676 around the centre.
  EXPECT_EQ(pic.Count({610, 330, 60, 60}, {0, 0, 255}, 2), 3600);
  EXPECT_EQ(pic.Count({680, 330, 20, 60}, {0, 0, 255}, 60), 0);
  // Two units up is 144 px higher: the number is centred on y = 216.
  EXPECT_GT(pic.Count({600, 196, 80, 40}, {255, 220, 0}, 40), 80);
  EXPECT_EQ(pic.Count({600, 260, 80, 40}, {255, 220, 0}, 40), 0);
}

TEST_F(RenderedPng, RotationTurnsCounterClockwiseAboutThePivotAndNineSliceKeepsCorners) {
  WritePicture("Test/Bar", {255, 0, 0}, 20, 10);
  WritePicture("Test/Panel", {255, 0, 0}, 30, 30, 10, {0, 0, 255});
  StartWorld();
  // 2x1 units with its pivot on the left edge, turned a quarter counter-clockwise: it points up.
  GameObject& bar = scene().CreateGameObject("Bar");
  bar.transform().SetLocalRotation(90);
  bar.AddComponent<SpriteRenderer>(Sprite{"Test/Bar", {}, 10.0f, {0.0f, 0.5f}});
  Subscription panel = scene().System<RenderSystem>().AddOverlay(0, [&](Renderer& out) {
    out.DrawNineSlice(out.LoadTexture("Test/Panel"), {}, {10, 10, 10, 10}, {900, 100, 300, 150});
  });
  auto shot = Shoot("turned.png");
  ASSERT_NE(shot, nullptr);
  const Picture& pic = *shot;
  // World x -0.5..0.5, y 0..2 is screen x 604..676, y 216..360.
  EXPECT_EQ(pic.Count({610, 222, 60, 132}, {255, 0, 0}, 2), 60 * 132);
  EXPECT_EQ(pic.Count({680, 330, 80, 20}, {255, 0, 0}, 60), 0);
  EXPECT_EQ(pic.Count({610, 365, 60, 30}, {255, 0, 0}, 60), 0);
  // Borders stay 10 px on every side; only the middle stretches.
  EXPECT_EQ(pic.Count({900, 100, 300, 10}, {255, 0, 0}, 2), 3000);
  EXPECT_EQ(pic.Count({1190, 110, 10, 130}, {255, 0, 0}, 2), 1300);
  EXPECT_EQ(pic.Count({911, 111, 278, 128}, {0, 0, 255}, 2), 278 * 128);
}

// Pieces laid edge to edge at fractions of a pixel (a floor's tiles, a panel's slices while it
// scales in) meet without a seam of the background between them, drawn directly or from the cache.
TEST_F(RenderedPng, PiecesThatShareAnEdgeMeetWithoutASeam) {
  WritePicture("Test/Tile", {0, 200, 0}, 16, 16);
  WritePicture("Test/Frame", {255, 0, 0}, 30, 30, 10, {0, 0, 255});
  StartWorld();
  Subscription pieces = scene().System<RenderSystem>().AddOverlay(0, [&](Renderer& out) {
    out.FillRect({0, 0, 1280, 720}, Color::Rgba8(100, 100, 100));
    for (int i = 0; i < 10; ++i) {
      out.DrawTexture(out.LoadTexture("Test/Tile"), {}, {10.6f + static_cast<float>(i) * 50.3f, 100.2f, 50.3f, 40.7f});
    }
    out.DrawNineSlice(out.LoadTexture("Test/Frame"), {}, {10, 10, 10, 10}, {100.5f, 300.4f, 301.3f, 150.6f});
    // One end and the next start at a whole pixel, each off it by a rounding error.
    out.DrawTexture(out.LoadTexture("Test/Tile"), {}, {0, 500, 479.99997f, 40});
    out.DrawTexture(out.LoadTexture("Test/Tile"), {}, {480.00003f, 500, 100, 40});
  });
  const Rgb grey{100, 100, 100};
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    auto shot = Shoot("pieces.png");
    ASSERT_NE(shot, nullptr);
    const Picture& pic = *shot;
    // Tiles from x 10.6 to 513.6: every pixel from 11 to 512 is the tile's.
    EXPECT_EQ(pic.Count({11, 101, 502, 39}, {0, 200, 0}, 2), 502 * 39);
    // The panel covers x 100.5..401.8, y 300.4..451: no grey inside, and its middle is whole.
    EXPECT_EQ(pic.Count({101, 301, 300, 149}, grey, 2), 0);
    EXPECT_EQ(pic.Count({112, 312, 278, 127}, {0, 0, 255}, 2), 278 * 127);
    EXPECT_EQ(pic.Count({0, 500, 580, 40}, {0, 200, 0}, 2), 580 * 40);
  }
}

TEST_F(RenderedPng, SkeletonPartsLandWhereTheirBonesPutThem) {
  WritePicture("images/test/part", {255, 0, 0});
  auto data = std::make_shared<const SkeletonData>(SkeletonData::Parse(R"({
    "skeleton": {"name": "stick", "format": 1},
    "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1, "y": 0, "rotation": 90}],
    "slots": [{"name": "arm", "bone": "arm", "attachment": "arm"}],
    "skins": {"default": {"arm": {"arm": {"image": "test/part", "width": 2, "height": 1,
                                          "pivotX": 0, "pivotY": 0.5}}}}
  })"));
  StartWorld();
  GameObject& stick = scene().CreateGameObject("Stick");
  stick.transform().SetPosition({-2, 0});
  stick.AddComponent<SkeletonRenderer>(std::make_shared<Skeleton>(data));
  auto shot = Shoot("skeleton.png");
  ASSERT_NE(shot, nullptr);
  const Picture& pic = *shot;
  // The bone sits 1 unit right of the object and turns the part to point up: a 1x2 unit bar
  // from (-1.5, 0) to (-0.5, 2) in the world, i.e. x 532..604, y 216..360 on screen.
  EXPECT_EQ(pic.Count({540, 225, 56, 126}, {255, 0, 0}, 2), 56 * 126);
  EXPECT_EQ(pic.Count({610, 225, 40, 126}, {255, 0, 0}, 60), 0);
  EXPECT_EQ(pic.Count({540, 365, 56, 40}, {255, 0, 0}, 60), 0);
}

// The software renderer keeps repeated draws as pictures at their drawn size; the frame it
// copies from them must look like the first frame, drawn directly.
TEST_F(RenderedPng, RepeatedFramesFromTheSoftwareCachesMatchTheFirst) {
  // Clear, opaque and half-transparent thirds, so every kind of run is exercised.
  const auto file = dir() / "Test" / "Thirds.png";
  std::filesystem::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 300, 150, 32, SDL_PIXELFORMAT_ABGR8888);
  for (int y = 0; y < 150; ++y) {
    for (int x = 0; x < 300; ++x) {
      const Uint8 a = x < 100 ? 0 : x < 200 ? 255 : 128;
      static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
          SDL_MapRGBA(s->format, static_cast<Uint8>(x), static_cast<Uint8>(y), static_cast<Uint8>((x * y) & 255), a);
    }
  }
  ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
  SDL_FreeSurface(s);
  WritePicture("Test/Panel", {255, 0, 0}, 30, 30, 10, {0, 0, 255});
  engine().resources().AddRoot(dir());
  auto r = Offscreen();
  ASSERT_NE(r, nullptr);
  r->SetResources(&engine().resources());
  const Texture thirds = r->LoadTexture("Test/Thirds");
  const Texture panel = r->LoadTexture("Test/Panel");
  auto frame = [&](const std::string& name) {
    r->BeginFrame(Color::Rgba8(40, 60, 80));
    r->DrawTexture(thirds, {}, {10.5f, 20, 600, 300});  // scaled
    DrawParams mirrored;
    mirrored.flipX = true;
    mirrored.tint = Color{1, 0.8f, 0.6f, 0.7f};
    r->DrawTexture(thirds, {}, {620, 20, 450, 225}, mirrored);  // flipped and tinted
    DrawParams turned;
    turned.rotation = 30;
    r->DrawTexture(thirds, {100, 0, 100, 150}, {1000, 300, 150, 200}, turned);
    r->DrawTexture(thirds, {}, {-100, 600, 1600, 200});  // wider than the view
    r->DrawNineSlice(panel, {}, {10, 10, 10, 10}, {40.25f, 360, 300, 150});
    // The same picture at the same fraction of a pixel but another size is another picture.
    r->DrawNineSlice(panel, {}, {10, 10, 10, 10}, {1040.25f, 500, 200, 210});
    r->FillRoundedRect({400.5f, 360, 240, 60}, 16, Color{0.2f, 0.9f, 0.3f, 0.8f});
    r->DrawRoundedRect({400.5f, 440, 240, 60}, 12, Color::White(), 3);
    r->FillCircle({760, 420}, 50, Color{0.9f, 0.2f, 0.2f, 1});
    r->DrawCircle({880, 420}, 40, Color{1, 1, 0, 0.5f}, 2);
    EXPECT_TRUE(r->SaveScreenshot(dir() / name));
    r->Present();
  };
  frame("direct.png");
  for (int i = 0; i < 3; ++i) frame("cached.png");
  Picture direct(dir() / "direct.png");
  Picture cached(dir() / "cached.png");
  ASSERT_TRUE(direct.ok() && cached.ok());
  // Shapes drawn directly blend twice where their triangles meet; the cached ones do not, so a
  // few seam pixels may differ. Anything more is a misplaced or miscoloured picture.
  int off = 0;
  for (int y = 0; y < 720; ++y) {
    for (int x = 0; x < 1280; ++x) {
      const Rgb a = direct.At(x, y);
      const Rgb b = cached.At(x, y);
      if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 8) ++off;
    }
  }
  EXPECT_LT(off, 400);
}

// A picture of a fractional width spans one pixel more or less as it moves (a scrolling
// backdrop): the software renderer keeps one picture for both spans and cuts it to each, so a
// screen of big layers does not hold each twice and push the cache past its bound.
TEST_F(RenderedPng, AFractionalWidthMovingAcrossPixelsIsOnePictureCutToItsSpan) {
  WritePicture("Test/Wide", {0, 200, 0}, 64, 32);
  auto r = Offscreen();
  ASSERT_NE(r, nullptr);
  r->SetResources(&engine().resources());
  const Texture wide = r->LoadTexture("Test/Wide");
  const size_t before = r->holdings().pictures;
  for (int frame = 0; frame < 6; ++frame) {
    SCOPED_TRACE(frame);
    const bool later = frame % 2 == 1;
    r->BeginFrame(Color::Rgba8(100, 100, 100));
    // 300.5 px wide from x 10.0 covers pixels 10..309, from x 10.6 pixels 10..310.
    r->DrawTexture(wide, {}, {later ? 10.6f : 10.0f, 20, 300.5f, 100});
    EXPECT_TRUE(r->SaveScreenshot(dir() / "wide.png"));
    r->Present();
    Picture pic(dir() / "wide.png");
    ASSERT_TRUE(pic.ok());
    const int end = later ? 311 : 310;
    EXPECT_EQ(pic.Count({10, 20, end - 10, 100}, {0, 200, 0}, 2), (end - 10) * 100);
    EXPECT_EQ(pic.Count({end, 20, 3, 100}, {0, 200, 0}, 60), 0);
  }
  EXPECT_EQ(r->holdings().pictures - before, 1u);
}

TEST_F(RenderedPng, SlantedAndMirroredQuadsCoverTheirParallelogram) {
  WritePicture("Test/Red", {255, 0, 0}, 20, 20);
  // Left half red, right half blue.
  WritePicture("Test/Halves", {255, 0, 0}, 20, 20);
  {
    const auto file = dir() / "Test" / "Halves.png";
    SDL_Surface* s = IMG_Load(file.string().c_str());
    ASSERT_NE(s, nullptr);
    const SDL_Rect right{10, 0, 10, 20};
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
    SDL_FreeSurface(s);
  }
  auto r = Offscreen();
  ASSERT_NE(r, nullptr);
  r->SetResources(&engine().resources());
  const Texture red = r->LoadTexture("Test/Red");
  const Texture halves = r->LoadTexture("Test/Halves");
  r->BeginFrame(Color::Black());
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  // A parallelogram leaning right: bottom edge 100..300 at y 400, top edge 200..400 at y 200.
  const Vertex slanted[4] = {{{100, 400}, Color::White(), {0, 1}},
                             {{300, 400}, Color::White(), {1, 1}},
                             {{400, 200}, Color::White(), {1, 0}},
                             {{200, 200}, Color::White(), {0, 0}}};
  r->DrawGeometry(red, slanted, kQuad);
  // An upright quad whose texture runs right to left, tinted so that only blue shows.
  const Vertex mirrored[4] = {{{600, 400}, Color{0, 1, 1, 1}, {1, 1}},
                              {{700, 400}, Color{0, 1, 1, 1}, {0, 1}},
                              {{700, 200}, Color{0, 1, 1, 1}, {0, 0}},
                              {{600, 200}, Color{0, 1, 1, 1}, {1, 0}}};
  r->DrawGeometry(halves, mirrored, kQuad);
  const auto file = dir() / "quads.png";
  ASSERT_TRUE(r->SaveScreenshot(file));
  r->Present();
  Picture pic(file);
  ASSERT_TRUE(pic.ok());
  // Inside the lean, red; the corners of its bounding box that the lean leaves out, black.
  EXPECT_EQ(pic.Count({240, 280, 60, 40}, {255, 0, 0}, 2), 60 * 40);
  EXPECT_EQ(pic.Count({105, 205, 40, 40}, {0, 0, 0}, 2), 40 * 40);
  EXPECT_EQ(pic.Count({355, 355, 40, 40}, {0, 0, 0}, 2), 40 * 40);
  EXPECT_GT(pic.Count({100, 395, 10, 4}, {255, 0, 0}, 2), 10);
  EXPECT_GT(pic.Count({390, 200, 10, 4}, {255, 0, 0}, 2), 10);
  // Mirrored: the picture's blue right half shows on the left; the red half is tinted black.
  EXPECT_EQ(pic.Count({600, 200, 50, 200}, {0, 0, 255}, 2), 50 * 200);
  EXPECT_EQ(pic.Count({650, 200, 50, 200}, {0, 0, 0}, 2), 50 * 200);
  EXPECT_EQ(pic.Count({701, 200, 20, 200}, {0, 0, 0}, 0), 20 * 200);
}

}  // namespace
}  // namespace mageborn::engine
