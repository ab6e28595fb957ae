#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/reactive/Subscription.h"

namespace mageborn::engine {

class Renderer;

// A full-screen veil over the world and the interface. The routines run on unscaled time, so a
// fade works while the game is paused:
//   co_await fader.FadeOut(0.3f); LoadNext(); co_await fader.FadeIn(0.3f);
class ScreenFader : public Component {
 public:
  int overlayOrder = 100000;  // above every canvas
  Color color = Color::Black();

  Routine FadeOut(float seconds);
  Routine FadeIn(float seconds);
  Routine FadeTo(float alpha, float seconds);
  // A quick full-screen flash that fades away on its own.
  void Flash(Color flashColor, float seconds);

  float alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = mathf::Clamp01(a); }
  float flashAlpha() const { return flashAlpha_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void DrawOverlay(Renderer& renderer) const;

  float alpha_ = 0;
  Color flashColor_ = Color::White();
  float flashAlpha_ = 0;
  float flashFade_ = 0;  // alpha lost per second
  Subscription overlay_;
};

}  // namespace mageborn::engine
