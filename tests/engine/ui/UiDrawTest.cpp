#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/DiskReads.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "tests/engine/ui/UiFixture.h"

namespace mageborn::engine::testing {
namespace {

// The frame's pixels as 0xRRGGBB, read back from the saved PNG.
struct Pixels {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
  uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y * width + x)]; }
  // Pixels in [x0,x1)x[y0,y1) (window pixels, y down) equal to the colour.
  int Count(int x0, int y0, int x1, int y1, uint32_t colour) const {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) n += At(x, y) == colour ? 1 : 0;
    }
    return n;
  }
};

Pixels Read(const std::filesystem::path& file) {
  Pixels out;
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (loaded == nullptr) return out;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  out.width = s->w;
  out.height = s->h;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      const uint8_t* p = row + x * 4;
      out.rgb.push_back((uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2]);
    }
  }
  SDL_FreeSurface(s);
  return out;
}

class UiDrawTest : public UiFixture {
 protected:
  RenderModule& Offscreen() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SdlRendererOptions o;
    o.hidden = true;
    o.software = true;
    auto renderer = CreateSdlRenderer(o);
    if (renderer == nullptr) renderer = CreateNullRenderer();
    RenderModule& module = engine().AddModule<RenderModule>(engine(), std::move(renderer));
    module.clearColor = Color::Black();
    return module;
  }
  Image& Solid(std::string name, Rect r, Color c, Transform* parent = nullptr) {
    Image& image = ImageBox(std::move(name), r, parent);
    image.color = c;
    return image;
  }
};

TEST_F(UiDrawTest, MasksClipChildrenFillsSweepAndGroupsFade) {
  RenderModule& render = Offscreen();
  if (render.renderer().headless()) GTEST_SKIP() << "no offscreen video driver";
  // Canvas y up: a masked box at the bottom-left with a red child spilling far outside it.
  Image& masked = Solid("masked", {100, 100, 200, 200}, Color::Rgba8(0, 0, 255));
  masked.gameObject().AddComponent<Mask>();
  Solid("spill", {-50, -50, 600, 600}, Color::Rgba8(255, 0, 0), &masked.transform());
  // A radial cover a quarter full, swept clockwise from the top: only the top-right quarter.
  Image& cover = Solid("cover", {600, 100, 200, 200}, Color::Rgba8(0, 255, 0));
  cover.type = Image::Type::Filled;
  cover.fillMethod = Image::FillMethod::Radial360;
  cover.fillOrigin = Image::FillOrigin::Top;
  cover.fillAmount = 0.25f;
  // A group at half alpha over white on black: grey.
  Image& faded = Solid("faded", {900, 100, 100, 100}, Color::White());
  faded.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;

  const auto file = std::filesystem::temp_directory_path() / "mageborn-ui-draw.png";
  render.RequestScreenshot(file);
  Frame();
  ASSERT_EQ(render.lastScreenshotResult(), std::optional<bool>(true));
  const Pixels px = Read(file);
  ASSERT_EQ(px.width, 1280);
  // Window rows: canvas y 100..300 is window y 420..620.
  EXPECT_EQ(px.Count(110, 430, 290, 610, 0xFF0000), 180 * 180);  // the child covers the mask
  EXPECT_EQ(px.Count(0, 0, 1280, 420, 0xFF0000), 0);             // and nothing outside it
  EXPECT_EQ(px.Count(310, 420, 590, 720, 0xFF0000), 0);
  // Top-right quarter of the cover (window x 700..800, y 420..520) is green; the rest black.
  EXPECT_GT(px.Count(705, 425, 795, 515, 0x00FF00), 85 * 85);
  EXPECT_EQ(px.Count(605, 425, 695, 615, 0x00FF00), 0);
  EXPECT_EQ(px.Count(705, 525, 795, 615, 0x00FF00), 0);
  const uint32_t grey = px.At(950, 570);
  EXPECT_NEAR(static_cast<int>(grey >> 16), 128, 2);
  std::filesystem::remove(file);
}

TEST_F(UiDrawTest, AScreenOfLabelsIsSetOnceAndThenServedFromTheCache) {
  RenderModule& render = engine().AddModule<RenderModule>(engine(), CreateNullRenderer());
  for (int i = 0; i < 50; ++i) {
    RectTransform& box = Box("label", {static_cast<float>(i % 5) * 250, static_cast<float>(i / 5) * 70, 240, 60});
    auto& text = box.gameObject().AddComponent<Text>();
    text.text = "<color=#ffcc00ff>레벨</color> " + std::to_string(i);
  }
  Frame();
  Frame();
  EXPECT_EQ(render.renderer().stats().textRasterized, 0);
  EXPECT_GE(render.renderer().stats().textCacheHits, 50);
}

// An outlined label fading in (a log line, a popup's title) is set once: the fade is applied to
// the set block as it is drawn, outline included.
TEST_F(UiDrawTest, AnOutlinedLabelFadingInIsSetOnce) {
  RenderModule& render = engine().AddModule<RenderModule>(engine(), CreateNullRenderer());
  auto& text = Box("label", {0, 0, 240, 60}).gameObject().AddComponent<Text>();
  text.text = "경험치 획득 (15)";
  text.outline = 2;
  text.color.a = 0.05f;
  Frame();
  for (int step = 1; step <= 10; ++step) {
    SCOPED_TRACE(step);
    text.color.a = 0.05f + 0.095f * static_cast<float>(step);
    Frame();
    EXPECT_EQ(render.renderer().stats().textRasterized, 0);
    EXPECT_EQ(render.renderer().stats().textCacheHits, 1);
  }
}

TEST_F(UiDrawTest, AListDrawsOnlyTheRowsItsMaskShows) {
  RenderModule& render = engine().AddModule<RenderModule>(engine(), CreateNullRenderer());
  // 100 labelled rows of 60 in a list about five rows tall.
  ScrollRect& list = UiStyle::ScrollList(canvas().transform(), "List", {400, 300});
  for (int i = 0; i < 100; ++i) {
    GameObject& row = scene().CreateGameObject("Row", &list.content->transform());
    row.AddComponent<RectTransform>().sizeDelta = {0, 60};
    row.AddComponent<LayoutElement>().preferredHeight = 60;
    row.AddComponent<Text>().text = "row " + std::to_string(i);
  }
  Frames(2);
  const RenderStats& stats = render.renderer().lastFrameStats();
  const int shown = stats.textCacheHits + stats.textRasterized;
  EXPECT_GE(shown, 4);
  EXPECT_LE(shown, 7) << "rows outside the mask were drawn";
  // Scrolled to the end, the last rows are drawn in their turn, and only they.
  list.SetVerticalNormalizedPosition(0);
  Frames(2);  // the stats of the frame after the move
  const RenderStats& after = render.renderer().lastFrameStats();
  EXPECT_GE(after.textRasterized, 4);
  EXPECT_LE(after.textRasterized + after.textCacheHits, 7);
}

TEST_F(UiDrawTest, AFieldHoldingMoreThanFitsSlidesToKeepTheCaretInView) {
  engine().AddModule<RenderModule>(engine(), CreateNullRenderer());
  Image& box = ImageBox("chat", {0, 0, 300, 60});
  box.gameObject().AddComponent<Mask>();
  auto& field = box.gameObject().AddComponent<InputField>();
  RectTransform& labelRect = Box("label", {0, 0, 300, 60}, &box.transform());
  auto& label = labelRect.gameObject().AddComponent<Text>();
  field.textComponent = &label;
  Frame();
  field.ActivateInputField();
  field.SetText("");
  Frame([](Input& in) { in.OnText("가나다라마바사아자차카타파하 가나다라마바사"); });
  Frame();
  EXPECT_GT(label.slidBy(), 100.0f);  // the caret at the end is kept inside
  Frame([](Input& in) { in.OnKey(Key::Home, true); });
  Frame();
  EXPECT_EQ(label.slidBy(), 0.0f);
  field.DeactivateInputField();
  Frame();
  EXPECT_EQ(label.slidBy(), 0.0f);  // unfocused, it shows its beginning
}

TEST_F(UiDrawTest, BestFitShrinksALongLabelUntilItFitsItsBox) {
  RenderModule& render = engine().AddModule<RenderModule>(engine(), CreateNullRenderer());
  RectTransform& box = Box("title", {0, 0, 240, 50});
  auto& text = box.gameObject().AddComponent<Text>();
  text.text = "전설의 지팡이를 강화합니다";
  text.fontSize = 60;
  text.bestFit = true;
  text.bestFitMin = 12;
  Frame();
  // The largest size whose block fits the box: one size more would not.
  Renderer& r = render.renderer();
  auto fits = [&](int size) {
    const Vec2 m = r.MeasureText(text.text, text.StyleAt(size, 1, 1)).size;
    return m.x <= 240.5f && m.y <= 50.5f;
  };
  EXPECT_LT(text.fittedSize(), 60);
  EXPECT_TRUE(fits(text.fittedSize()));
  EXPECT_FALSE(fits(text.fittedSize() + 1));
  text.text = "짧게";  // now the box height decides
  Frame();
  EXPECT_TRUE(fits(text.fittedSize()));
  EXPECT_FALSE(fits(text.fittedSize() + 1));
  EXPECT_GT(text.fittedSize(), 30);
}

// A counter that shrinks to fit reads no font as it gains digits once it has been preloaded:
// every size of its range is opened, outlined ones included.
TEST_F(UiDrawTest, APreloadedBestFitLabelReadsNoFontAsItsTextGrows) {
  RenderModule& render = Offscreen();
  if (render.renderer().headless()) GTEST_SKIP() << "no offscreen video driver";
  RectTransform& box = Box("counter", {0, 0, 110, 34});
  auto& text = box.gameObject().AddComponent<Text>();
  text.text = "0";
  text.fontSize = 20;
  text.bold = true;
  text.outline = 2;
  text.bestFit = true;
  text.bestFitMin = 12;
  Frame();
  PreloadGraphics(render.renderer(), box.gameObject(), canvas().scaleFactor());
  DiskReads::Watch reads;
  for (std::string digits = "9"; digits.size() <= 16; digits += "9") {
    text.text = digits;
    Frame();
  }
  EXPECT_EQ(text.fittedSize(), 12) << "the longest figure was to take the smallest size";
  EXPECT_TRUE(reads.reads().empty()) << reads.ToString();
}

// A subtree drawn as a rehearsal leaves no pixel, while what is drawn after it still shows; once
// shown for real it draws from what the rehearsal made: no text set and no picture drawn directly.
TEST_F(UiDrawTest, ARehearsedSubtreeShowsNothingAndThenShowsFromTheCaches) {
  RenderModule& render = Offscreen();
  if (render.renderer().headless()) GTEST_SKIP() << "no offscreen video driver";
  RectTransform& stage = Box("stage", {100, 100, 400, 200});
  auto& group = stage.gameObject().AddComponent<CanvasGroup>();
  group.rehearse = true;
  Image& card = Solid("card", {0, 0, 400, 200}, Color::Rgba8(0, 0, 255), &stage.transform());
  card.cornerRadius = 20;
  card.frameColor = Color::Rgba8(255, 255, 0);
  card.frameWidth = 3;
  RectTransform& label = Box("label", {20, 20, 360, 60}, &stage.transform());
  label.gameObject().AddComponent<Text>().text = "다음 순위";
  Solid("after", {700, 100, 100, 100}, Color::Rgba8(255, 0, 0));  // drawn after the rehearsal

  const auto file = std::filesystem::temp_directory_path() / "mageborn-ui-rehearsal.png";
  render.RequestScreenshot(file);
  Frame();
  ASSERT_EQ(render.lastScreenshotResult(), std::optional<bool>(true));
  Pixels px = Read(file);
  EXPECT_EQ(px.Count(0, 0, 600, 720, 0x000000), 600 * 720) << "the rehearsal reached the screen";
  EXPECT_EQ(px.Count(700, 520, 800, 620, 0xFF0000), 100 * 100);
  EXPECT_EQ(render.renderer().stats().textRasterized, 1);

  group.rehearse = false;
  render.RequestScreenshot(file);
  Frame();
  ASSERT_EQ(render.lastScreenshotResult(), std::optional<bool>(true));
  EXPECT_EQ(render.renderer().stats().textRasterized, 0);
  EXPECT_EQ(render.renderer().stats().pictureMisses, 0);
  px = Read(file);
  EXPECT_GT(px.Count(130, 430, 470, 590, 0x0000FF), 300 * 100);  // the card, inside its frame
  EXPECT_EQ(px.Count(700, 520, 800, 620, 0xFF0000), 100 * 100);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace mageborn::engine::testing
