#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/FontLibrary.h"
#include "engine/render/LruCache.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextLayout.h"

namespace mageborn::engine {
namespace {

// Lines of a laid-out block, as the text on each.
std::vector<std::string> Lines(const TextBlock& b) {
  std::vector<std::string> lines;
  float lastY = -1;
  for (const auto& p : b.pieces) {
    if (lines.empty() || p.y > lastY + 1) {
      lines.emplace_back();
      lastY = p.y;
    }
    lines.back() += p.text;
  }
  return lines;
}

TEST(TextLayout, WrapsKoreanAtSpacesAndBreaksOverlongWords) {
  FontLibrary fonts;
  ASSERT_TRUE(fonts.available()) << "Nanum Gothic is needed (fonts-nanum)";
  TextStyle s;
  s.size = 20;
  s.wrap = true;
  const float korean = static_cast<float>(fonts.Width("마법사의 지팡이", 20, false));
  TextBlock b = LayoutText("마법사의 지팡이", s, korean - 5, fonts);
  EXPECT_EQ(Lines(b), (std::vector<std::string>{"마법사의", "지팡이"}));
  EXPECT_EQ(b.lines, 2);
  EXPECT_LE(b.size.x, korean - 5);

  // A word longer than the line is broken between characters, never overflowing.
  const float narrow = static_cast<float>(fonts.Width("abcd", 20, false));
  b = LayoutText("abcdefghij", s, narrow, fonts);
  EXPECT_GE(b.lines, 3);
  for (const auto& p : b.pieces) EXPECT_LE(p.width, narrow);

  // Explicit newlines always break; without wrap nothing else does.
  s.wrap = false;
  b = LayoutText("한 줄\n두 줄 째 아주 긴 줄", s, 10, fonts);
  EXPECT_EQ(Lines(b), (std::vector<std::string>{"한 줄", "두 줄 째 아주 긴 줄"}));
}

TEST(TextLayout, CentresLinesAndKeepsRunsOnOneBaseline) {
  FontLibrary fonts;
  ASSERT_TRUE(fonts.available());
  TextStyle s;
  s.size = 20;
  s.alignH = TextAlignH::Center;
  TextBlock b = LayoutText("넓은 줄입니다\n좁음", s, 0, fonts);
  ASSERT_EQ(b.pieces.size(), 2u);
  const float wide = b.pieces[0].width;
  const float narrow = b.pieces[1].width;
  EXPECT_NEAR(b.pieces[1].x, std::floor((wide - narrow) / 2), 1.0f);

  b = LayoutText("a<size=40>B</size>c", s, 0, fonts);
  ASSERT_EQ(b.pieces.size(), 3u);
  // Bigger glyphs start higher so every run sits on the same baseline.
  EXPECT_LT(b.pieces[1].y, b.pieces[0].y);
  EXPECT_FLOAT_EQ(b.pieces[0].y, b.pieces[2].y);
}

TEST(LruCache, EvictsTheLeastRecentlyUsedAndFreesIt) {
  std::vector<int> freed;
  LruCache<int, int> cache(2, [&](int& v) { freed.push_back(v); });
  cache.Insert(1, 10);
  cache.Insert(2, 20);
  ASSERT_NE(cache.Find(1), nullptr);  // 2 is now the oldest
  cache.Insert(3, 30);
  EXPECT_EQ(cache.Find(2), nullptr);
  EXPECT_NE(cache.Find(1), nullptr);
  EXPECT_EQ(freed, std::vector<int>{20});
  EXPECT_EQ(cache.size(), 2u);
}

// The same label drawn frame after frame is set once, on both back-ends.
class TextCache : public ::testing::TestWithParam<bool> {};

TEST_P(TextCache, SameLabelIsRasterisedOnce) {
  const bool sdl = GetParam();
  std::unique_ptr<Renderer> r;
  if (sdl) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SdlRendererOptions o;
    o.hidden = true;
    o.software = true;
    r = CreateSdlRenderer(o);
    ASSERT_NE(r, nullptr);
  } else {
    r = CreateNullRenderer();
  }
  TextStyle s;
  s.size = 24;
  const Rect box{10, 10, 300, 40};
  for (int frame = 0; frame < 3; ++frame) {
    r->BeginFrame();
    for (int label = 0; label < 50; ++label) r->DrawText("레벨 " + std::to_string(label), box, s);
    r->Present();
  }
  r->BeginFrame();
  EXPECT_EQ(r->lastFrameStats().textRasterized, 0);
  EXPECT_EQ(r->lastFrameStats().textCacheHits, 50);

  r->DrawText("레벨 1", box, s);
  EXPECT_EQ(r->stats().textRasterized, 0);
  // Fading a label does not set it again; a new colour does.
  TextStyle faded = s;
  faded.color.a = 0.3f;
  r->DrawText("레벨 1", box, faded);
  EXPECT_EQ(r->stats().textRasterized, 0);
  TextStyle red = s;
  red.color = Color::Rgba8(255, 0, 0);
  r->DrawText("레벨 1", box, red);
  EXPECT_EQ(r->stats().textRasterized, 1);
  // Measuring agrees with what is drawn.
  const TextMetrics m = r->MeasureText("레벨 1", s);
  EXPECT_GT(m.size.x, 40);
  EXPECT_EQ(m.lines, 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, TextCache, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("Sdl") : std::string("Null"); });

}  // namespace
}  // namespace mageborn::engine

namespace mageborn::engine {
namespace {

TEST(Clip, NestedClipsIntersectAndCullWhatLiesOutside) {
  auto r = CreateNullRenderer();
  r->BeginFrame();
  r->PushClip({100, 100, 200, 200});
  r->PushClip({250, 50, 200, 100});
  EXPECT_EQ(r->currentClip(), (Rect{250, 100, 50, 50}));
  r->FillRect({0, 0, 50, 50}, Color::White());      // outside: culled
  r->FillRect({260, 110, 10, 10}, Color::White());  // inside
  r->DrawText("보이지 않음", {400, 400, 100, 30}, TextStyle{});
  EXPECT_EQ(r->stats().culled, 2);
  EXPECT_EQ(r->stats().drawCalls, 1);
  r->PopClip();
  EXPECT_EQ(r->currentClip(), (Rect{100, 100, 200, 200}));
  r->PopClip();
  r->PopClip();  // one pop too many is harmless
  EXPECT_EQ(r->currentClip(), (Rect{0, 0, 1280, 720}));
}

}  // namespace
}  // namespace mageborn::engine
