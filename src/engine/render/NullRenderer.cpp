/*
 * Stands in for a drawing backend when there is no window: it resolves pictures, measures text and
 * counts draws without producing pixels. Draw calls reduce their arguments to a bounding box, test
 * it with Culled and call CountDraw when it survives. Textures are remembered by path and text
 * metrics in a bounded cache, so repeated requests are answered from memory and the statistics
 * tell hits from misses.
 */
#include <string>
#include <unordered_map>

#include "engine/core/DiskReads.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/PngInfo.h"
#include "engine/render/RendererBase.h"
#include "engine/render/TextMeasurer.h"

namespace mageborn::engine {

namespace {

// Headless: no pixels, but the same answers about sizes and the same culling counts, so a
// scene behaves as it would on screen.
class NullRenderer final : public RendererBase {
 public:
  // measurer_ is built from fonts_, so fonts_ has to stay declared before it: members are
  // constructed in declaration order and destroyed in reverse.
  explicit NullRenderer(Vec2 size) : measurer_(fonts_), drawn_(2048) { output_ = size; }

  bool headless() const override { return true; }
  RendererHoldings holdings() const override { return {textures_.size(), drawn_.size(), 0}; }
  Vec2 WindowToOutput(Vec2 p) const override { return p; }
  uint32_t windowId() const override { return 0; }
  void OnWindowResized() override {}
  void BeginFrame(Color) override { ResetFrame(); }
  void Present() override {}
  void SetResources(const Resources* resources) override { resources_ = resources; }

  Texture LoadTexture(std::string_view path) override {
    if (path.empty()) return {};  // "no picture" is a valid choice, not an error
    std::string key(path);
    // Failed lookups are kept in the map as well, so a missing picture is searched for and warned
    // about once per path.
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    Texture t;
    if (resources_ != nullptr) {
      if (auto file = resources_->Resolve(path, {"", ".png"})) {
        DiskReads::Note("picture", file->string());
        // Entries are not removed, so size + 1 is a fresh id. Failures use up a number too: if the
        // second path fails, the third gets id 3.
        if (ReadPngSize(*file, t.width, t.height)) t.id = static_cast<uint32_t>(textures_.size() + 1);
      }
    }
    if (!t) Log::Warning("render: no picture at '{}'", key);
    textures_.emplace(std::move(key), t);
    return t;
  }

  void DrawTexture(const Texture& texture, const Rect&, const Rect& dest, const DrawParams& params) override {
    // The box allows for rotation, since a turned picture can reach into view where its unrotated
    // dest would not.
    if (texture && !Culled(RotatedBounds(dest, params.rotation, params.pivot))) CountDraw();
  }
  void DrawNineSlice(const Texture& texture, const Rect&, const NineSliceBorders&, const Rect& dest, Color,
                     float) override {
    if (texture && !Culled(dest)) CountDraw();
  }
  void DrawGeometry(const Texture&, std::span<const Vertex> vertices, std::span<const int>) override {
    std::vector<Vec2> points;
    points.reserve(vertices.size());
    for (const Vertex& v : vertices) points.push_back(v.position);
    Shape(PointsBounds(points.data(), points.size()));
  }
  void FillRect(const Rect& r, Color) override { Shape(r); }
  void DrawRect(const Rect& r, Color, float) override { Shape(r); }
  void FillRoundedRect(const Rect& r, float, Color) override { Shape(r); }
  void DrawRoundedRect(const Rect& r, float, Color, float) override { Shape(r); }
  void FillCircle(Vec2 c, float radius, Color) override { Shape({c.x - radius, c.y - radius, radius * 2, radius * 2}); }
  void DrawCircle(Vec2 c, float radius, Color, float) override {
    Shape({c.x - radius, c.y - radius, radius * 2, radius * 2});
  }
  void FillPolygon(std::span<const Vec2> p, Color) override { Shape(PointsBounds(p.data(), p.size())); }
  void DrawPolygon(std::span<const Vec2> p, Color, float) override { Shape(PointsBounds(p.data(), p.size())); }
  void DrawLine(Vec2 a, Vec2 b, Color, float) override {
    const Vec2 pts[2] = {a, b};
    Shape(PointsBounds(pts, 2));
  }

  TextMetrics MeasureText(std::string_view text, const TextStyle& style, float wrapWidth) override {
    return measurer_.Measure(text, style, wrapWidth);
  }
  void DrawText(std::string_view text, const Rect& box, const TextStyle& style) override {
    if (text.empty()) return;
    // A miss here stands for the rasterising a real renderer would do.
    TextKey key = MakeTextKey(text, style, box.width);
    TextMetrics m;
    // Find also moves a hit to the front of the cache, so text drawn often outlasts text drawn
    // once when the 2048 entries run out.
    if (TextMetrics* hit = drawn_.Find(key)) {
      ++stats_.textCacheHits;
      m = *hit;
    } else {
      ++stats_.textRasterized;
      m = measurer_.Measure(text, style, box.width);
      drawn_.Insert(std::move(key), m);
    }
    // Culling uses where the text block lands in the box, not the box itself. It comes after the
    // lookup, so culled text still counts as a hit or a miss.
    if (!Culled(PlaceBlock(box, m.size, style))) CountDraw();
  }

  // Opens the font ahead of time but leaves drawn_ alone, so the first DrawText of a new string
  // still counts as a miss.
  void PreloadText(const TextStyle& style) override { fonts_.Get(style.size, style.bold); }

  bool SaveScreenshot(const std::filesystem::path& path) override {
    Log::Warning("render: no pixels to save to {} in a headless run", path.string());
    return false;
  }

 private:
  void Shape(const Rect& bounds) {
    if (!Culled(bounds)) CountDraw();
  }

  const Resources* resources_ = nullptr;
  FontLibrary fonts_;
  TextMeasurer measurer_;
  LruCache<TextKey, TextMetrics, TextKeyHash> drawn_;
  std::unordered_map<std::string, Texture> textures_;
};

}  // namespace

std::unique_ptr<Renderer> CreateNullRenderer(Vec2 outputSize) { return std::make_unique<NullRenderer>(outputSize); }

}  // namespace mageborn::engine
