#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/render/SdlShapePainter.h"

namespace mageborn::engine {
namespace {

struct Canvas {
  int width, height;
  std::vector<uint32_t> pixels;
  Canvas(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), 0) {}
  uint32_t Alpha(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)] >> 24; }
  // The covered area in pixels, partial pixels by their alpha.
  double Area() const {
    double sum = 0;
    for (uint32_t p : pixels) sum += static_cast<double>(p >> 24) / 255.0;
    return sum;
  }
};

TEST(ShapePainter, FillsCoverTheRoundedAreaInTheirColourWithSoftEdges) {
  struct Case {
    Rect box;
    float radius;
  };
  // Square corners, rounded corners, a circle, a radius past half the box (a capsule), and
  // a box at a fraction of a pixel.
  for (const Case& c : {Case{{10, 10, 200, 60}, 0}, Case{{10, 10, 200, 60}, 16}, Case{{10, 10, 80, 80}, 40},
                        Case{{10, 10, 200, 40}, 90}, Case{{10.25f, 10.5f, 150, 50}, 12}}) {
    Canvas canvas(240, 120);
    SdlShapePainter::Paint({c.box, c.radius, 0, {10, 200, 30, 255}}, canvas.pixels.data(), canvas.width, canvas.height);
    const float r = std::min({c.radius, c.box.width * 0.5f, c.box.height * 0.5f});
    const double area = c.box.width * c.box.height - (4 - M_PI) * r * r;
    EXPECT_NEAR(canvas.Area(), area, area * 0.01) << c.radius;
    const int midX = static_cast<int>(c.box.x + c.box.width * 0.5f);
    const int midY = static_cast<int>(c.box.y + c.box.height * 0.5f);
    EXPECT_EQ(canvas.pixels[static_cast<size_t>(midY * canvas.width + midX)], 0xff0ac81eu);
    // Nothing beyond the feather; the corner pixel is clear once the corner is round.
    EXPECT_EQ(canvas.Alpha(static_cast<int>(c.box.x) - 2, midY), 0u);
    EXPECT_EQ(canvas.Alpha(midX, static_cast<int>(c.box.yMax()) + 2), 0u);
    if (r >= 4) {
      EXPECT_EQ(canvas.Alpha(static_cast<int>(c.box.x), static_cast<int>(c.box.y)), 0u);
    }
    // The edge pixel is partly covered: the shape is smooth, not stair-stepped.
    if (c.box.x != std::floor(c.box.x)) {
      const uint32_t edge = canvas.Alpha(static_cast<int>(c.box.x), midY);
      EXPECT_GT(edge, 0u);
      EXPECT_LT(edge, 255u);
    }
  }
}

TEST(ShapePainter, OutlinesPaintABandOnTheEdgeAndLeaveTheMiddleClear) {
  for (float thickness : {0.5f, 2.0f, 6.0f}) {
    Canvas canvas(240, 120);
    const Rect box{20, 20, 200, 80};
    SdlShapePainter::Paint({box, 12, thickness, {255, 255, 255, 200}}, canvas.pixels.data(), canvas.width,
                           canvas.height);
    EXPECT_EQ(canvas.Alpha(120, 60), 0u) << thickness;
    EXPECT_EQ(canvas.Alpha(20 + static_cast<int>(thickness) + 3, 60), 0u) << thickness;
    // Centred on the edge: the pixels either side of x = 20 carry it.
    const uint32_t band = canvas.Alpha(19, 60) + canvas.Alpha(20, 60);
    EXPECT_GT(band, 0u) << thickness;
    // About the band's length times its width (a band under a pixel is a pixel at less strength).
    const double perimeter = 2 * (box.width + box.height) - (8 - 2 * M_PI) * 12;
    const double expected = perimeter * std::max(thickness, 1.0f) * 200 / 255 * std::min(thickness, 1.0f);
    EXPECT_NEAR(canvas.Area(), expected, expected * 0.05) << thickness;
  }
}

// A shape taller than a band is drawn band by band: on the screen it must be the one shape,
// with no seam or shift where the bands meet, just as painted whole.
TEST(ShapePainter, AShapeDrawnInBandsMatchesItPaintedWhole) {
  const int w = 320, h = 3 * SdlShapePainter::kBandRows + 40;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  for (float thickness : {0.0f, 3.0f}) {
    SDL_FillRect(surface, nullptr, 0xFF000000u);
    const SdlShapePainter::Shape shape{
        {10.5f, 7.25f, 290, static_cast<float>(h) - 20}, 24, thickness, {90, 200, 40, 230}};
    {
      SdlShapePainter painter(renderer);
      ASSERT_TRUE(painter.Reserve(w, h));
      ASSERT_TRUE(painter.Draw(shape, SDL_Rect{0, 0, w, h}));
      SDL_RenderPresent(renderer);
    }
    Canvas whole(w, h);
    SdlShapePainter::Paint(shape, whole.pixels.data(), w, h);
    int worst = 0;
    for (int y = 0; y < h; ++y) {
      const auto* row =
          reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
      for (int x = 0; x < w; ++x) {
        const uint32_t src = whole.pixels[static_cast<size_t>(y * w + x)];
        // The green channel over black, as a straight-alpha blend leaves it.
        const int expected = static_cast<int>(std::lround(((src >> 8) & 0xFF) * (src >> 24) / 255.0));
        worst = std::max(worst, std::abs(static_cast<int>((row[x] >> 8) & 0xFF) - expected));
      }
    }
    EXPECT_LE(worst, 2) << "thickness " << thickness;
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace mageborn::engine
