/*
 * Draws a veil and a flash over the whole output through an overlay that is registered only while
 * the component is enabled. The fade routines move alpha_ once per frame, Update lets the flash
 * die down by itself, and DrawOverlay paints the flash on top of the veil.
 */
#include "engine/render/ScreenFader.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace mageborn::engine {

void ScreenFader::OnEnable() {
  overlay_ = scene().System<RenderSystem>().AddOverlay(overlayOrder, [this](Renderer& r) { DrawOverlay(r); });
}

void ScreenFader::OnDisable() { overlay_.Dispose(); }

void ScreenFader::Update() {
  if (flashAlpha_ > 0) flashAlpha_ = std::max(0.0f, flashAlpha_ - flashFade_ * time().unscaledDeltaTime());
}

Routine ScreenFader::FadeOut(float seconds) { return FadeTo(1.0f, seconds); }
Routine ScreenFader::FadeIn(float seconds) { return FadeTo(0.0f, seconds); }

Routine ScreenFader::FadeTo(float target, float seconds) {
  // The awaiting routine may belong to another object; stop quietly if this fader goes first.
  std::weak_ptr<const void> alive = lifetime();
  // Starting from the present alpha lets a fade take over from a half-finished one without a jump.
  const float start = alpha_;
  target = mathf::Clamp01(target);
  float t = 0;
  // A small margin: a float sum of 1/60 steps reaches the length one frame late otherwise.
  while (t + 1e-4f < seconds) {
    co_await NextFrame();
    // This check comes before any member is touched after the wait.
    if (alive.expired()) co_return;
    t += time().unscaledDeltaTime();
    alpha_ = mathf::Lerp(start, target, std::min(1.0f, t / seconds));
  }
  // Lands exactly on the target; with a length of zero or less the loop is skipped and this sets
  // it at once.
  alpha_ = target;
}

void ScreenFader::Flash(Color flashColor, float seconds) {
  flashColor_ = flashColor.WithAlpha(1.0f);
  flashAlpha_ = mathf::Clamp01(flashColor.a);
  // A flash of alpha 0.5 over 0.25 seconds loses 2 per second. Without a length the huge rate ends
  // it at the next update in which time passes.
  flashFade_ = seconds > 0 ? flashAlpha_ / seconds : 1e9f;
}

void ScreenFader::DrawOverlay(Renderer& r) const {
  const Vec2 size = r.outputSize();
  if (alpha_ > 0) r.FillRect({0, 0, size.x, size.y}, color.WithAlpha(color.a * alpha_));
  if (flashAlpha_ > 0) r.FillRect({0, 0, size.x, size.y}, flashColor_.WithAlpha(flashAlpha_));
}

}  // namespace mageborn::engine
