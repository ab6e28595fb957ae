#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/TextStyle.h"
#include "engine/render/Texture.h"

namespace mageborn::engine {

class Resources;

// Extra placement for a textured quad. Rotation is in degrees, clockwise on screen, about the
// pivot (0..1 within the destination rect, (0,0) = top-left).
struct DrawParams {
  float rotation = 0;
  Vec2 pivot{0.5f, 0.5f};
  Color tint = Color::White();
  bool flipX = false;
  bool flipY = false;
};

// Borders of a 9-slice picture, in source pixels.
struct NineSliceBorders {
  float left = 0, top = 0, right = 0, bottom = 0;
};

// One corner of a textured (or plain) triangle list; uv in 0..1 of the texture, v down.
struct Vertex {
  Vec2 position;
  Color color = Color::White();
  Vec2 uv;
};

// Counters of the current and the previous frame, for tests and benchmarks.
struct RenderStats {
  int drawCalls = 0;       // primitives submitted this frame (culled ones not counted)
  int culled = 0;          // draws skipped because they lay outside the clip or the output
  int textRasterized = 0;  // texts set into new pixels this frame (cache misses)
  int textCacheHits = 0;
  int pictureMisses = 0;  // draws the software renderer had no kept picture for yet (drawn directly)
};

// What a renderer holds on to between frames, for tests and benchmarks that look for growth.
struct RendererHoldings {
  size_t textures = 0;  // pictures loaded, by path
  size_t texts = 0;     // set texts kept for reuse
  size_t pictures = 0;  // drawn pictures kept for reuse (software renderer)
  size_t texturePixels = 0;
  size_t picturePixels = 0;
};

// What every drawer talks to: the world renderers, the interface and the fader. Coordinates are
// pixels of the output surface, y down, (0,0) at the top-left. The output surface is the
// reference canvas scaled to the window (see outputSize). A renderer with no window (headless)
// keeps the same bookkeeping without pixels, so layout and culling behave the same.
class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual bool headless() const = 0;
  // Size of the drawing surface in output pixels (e.g. 1280x720 or wider for wide windows).
  virtual Vec2 outputSize() const = 0;
  // Window pixels (as Input reports them) to output pixels.
  virtual Vec2 WindowToOutput(Vec2 windowPixels) const = 0;
  // The window's own size in device pixels; what a lower rendering resolution is measured against.
  virtual Vec2 windowPixels() const { return outputSize(); }
  // Draws each frame at this size and scales it up to the window: fewer pixels to fill on a large
  // screen. Zero, or a size the window does not exceed, draws at the window's own size.
  virtual void SetRenderResolution(int /*width*/, int /*height*/) {}
  // The size frames are drawn at now, in device pixels.
  virtual Vec2 renderResolution() const { return windowPixels(); }

  virtual void BeginFrame(Color clear = Color::Black()) = 0;
  // Shows the frame. Screenshots must be taken before this.
  virtual void Present() = 0;

  // Where LoadTexture looks for files; the render module sets the engine's resources.
  virtual void SetResources(const Resources* resources) = 0;
  // PNG by resource path ("Icon/Gold" or "Icon/Gold.png"), cached for the renderer's life.
  // Returns an empty texture (and logs once) when the file is missing or unreadable.
  virtual Texture LoadTexture(std::string_view path) = 0;

  // Source rect in texture pixels; an empty source (width or height 0) means the whole texture.
  virtual void DrawTexture(const Texture& texture, const Rect& source, const Rect& dest,
                           const DrawParams& params = {}) = 0;
  // Corners keep their size, edges stretch one way, the middle both. borderScale scales the
  // corners on screen (e.g. a small source drawn into a big panel).
  virtual void DrawNineSlice(const Texture& texture, const Rect& source, const NineSliceBorders& borders,
                             const Rect& dest, Color tint = Color::White(), float borderScale = 1.0f) = 0;
  // Triangle list (3 indices per triangle); texture may be empty for plain colours.
  virtual void DrawGeometry(const Texture& texture, std::span<const Vertex> vertices, std::span<const int> indices) = 0;

  // Shapes, anti-aliased where the back-end can. Thickness in pixels.
  virtual void FillRect(const Rect& rect, Color color) = 0;
  virtual void DrawRect(const Rect& rect, Color color, float thickness = 1.0f) = 0;
  virtual void FillRoundedRect(const Rect& rect, float radius, Color color) = 0;
  virtual void DrawRoundedRect(const Rect& rect, float radius, Color color, float thickness = 1.0f) = 0;
  virtual void FillCircle(Vec2 center, float radius, Color color) = 0;
  virtual void DrawCircle(Vec2 center, float radius, Color color, float thickness = 1.0f) = 0;
  virtual void FillPolygon(std::span<const Vec2> points, Color color) = 0;
  virtual void DrawPolygon(std::span<const Vec2> points, Color color, float thickness = 1.0f) = 0;
  virtual void DrawLine(Vec2 from, Vec2 to, Color color, float thickness = 1.0f) = 0;

  // Clip rectangles nest: each push intersects with the current one. Draws wholly outside are
  // culled.
  virtual void PushClip(const Rect& rect) = 0;
  virtual void PopClip() = 0;
  virtual Rect currentClip() const = 0;

  // Text. The box places the block by the style's alignment; with wrap on, lines break at the
  // box width. Set text is cached, so drawing the same label every frame costs no rasterising.
  virtual TextMetrics MeasureText(std::string_view text, const TextStyle& style, float wrapWidth = 0) = 0;
  virtual void DrawText(std::string_view text, const Rect& box, const TextStyle& style) = 0;
  // Opens the fonts the style sets text in, at the size it is rasterised, so the first text of a
  // new size does not read a font file mid-play.
  virtual void PreloadText(const TextStyle& style) = 0;

  // While on, draws reach no pixels and only make ready what they would show: text is set, and
  // kept pictures are made at once instead of on their second request. A screen prepares what it
  // is about to show this way while it still shows something else (a list under its loading mask).
  virtual void SetRehearsing(bool on) = 0;
  virtual bool rehearsing() const = 0;

  // Writes the frame drawn so far as PNG. False (with a log line) when there are no pixels or
  // the file cannot be written.
  virtual bool SaveScreenshot(const std::filesystem::path& path) = 0;

  virtual const RenderStats& stats() const = 0;
  virtual const RenderStats& lastFrameStats() const = 0;
  virtual RendererHoldings holdings() const = 0;
};

}  // namespace mageborn::engine
