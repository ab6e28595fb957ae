/*
 * Plays one animation at a time by turning elapsed time into a progress t from 0 to 1 and writing
 * alpha, scale and position from it. SetTrigger records the rest pose and applies the first frame,
 * Update advances it, and Apply works each value out afresh from the rest pose, so errors do not
 * build up over frames. The last applied pose is kept to tell the animator's own writes from moves
 * made elsewhere.
 */
#include "engine/ui/UiAnimator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace mageborn::engine {

namespace {
float EaseOutCubic(float t) { return 1 - std::pow(1 - t, 3.0f); }
// Overshoots a little before settling, which is what makes a pop read as a pop.
float EaseOutBack(float t) {
  constexpr float c1 = 1.70158f;
  constexpr float c3 = c1 + 1;
  // Gives 1 - 2.70158 + 1.70158 = 0 at t = 0 and exactly 1 at t = 1, rising above 1 on the way.
  return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
}
}  // namespace

void UiAnimator::Add(std::string name, UiAnimation animation) {
  for (auto& e : entries_) {
    if (e.name == name) {
      // Replaced in place, so current_ still points at the right entry; one that is playing takes
      // on the new settings.
      e.animation = animation;
      return;
    }
  }
  entries_.push_back({std::move(name), animation});
}

const std::string& UiAnimator::currentName() const {
  static const std::string kNone;
  return current_ >= 0 ? entries_[static_cast<size_t>(current_)].name : kNone;
}

void UiAnimator::SetTrigger(std::string_view name) {
  int found = -1;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].name == name) found = static_cast<int>(i);
  }
  if (found < 0) {
    Log::Warning("UiAnimator on '{}': no animation named '{}'", gameObject().name(), name);
    return;
  }
  // The rest pose is where the object sat before any animation moved it. What an animation left
  // behind (a slide out that stays visible) is not a new rest pose; a move by anyone else is.
  const RectTransform* rt = GetComponent<RectTransform>();
  const Vec2 position = rt != nullptr ? rt->anchoredPosition : Vec2{};
  if (!restKnown_ || position != appliedPosition_) restPosition_ = position;
  if (!restKnown_ || transform().localScale() != appliedScale_) restScale_ = transform().localScale();
  restKnown_ = true;
  if (GetComponent<CanvasGroup>() == nullptr) gameObject().AddComponent<CanvasGroup>();
  current_ = found;
  elapsed_ = 0;
  // Shows the starting pose at once, so the object is not seen at rest before the next Update.
  Apply(0);
}

void UiAnimator::Finish() {
  if (current_ < 0) return;
  elapsed_ = entries_[static_cast<size_t>(current_)].animation.duration;
  // Update adds the frame's time on top, but t is clamped to 1, so the normal ending runs, signal
  // included.
  Update();
}

void UiAnimator::Update() {
  if (current_ < 0) return;
  const UiAnimation& a = entries_[static_cast<size_t>(current_)].animation;
  elapsed_ += time().unscaledDeltaTime();
  // A zero duration counts as finished on the first update and avoids dividing by zero.
  const float t = a.duration > 0 ? mathf::Clamp01(elapsed_ / a.duration) : 1.0f;
  Apply(t);
  if (t >= 1.0f) {
    const std::string name = entries_[static_cast<size_t>(current_)].name;
    const bool out = a.kind == UiAnimation::Kind::FadeOut || a.kind == UiAnimation::Kind::PopOut ||
                     a.kind == UiAnimation::Kind::SlideOut;
    // Cleared before the signal, so an animation that a listener starts from onFinished is not
    // cancelled here.
    current_ = -1;
    if (out && a.deactivateWhenDone) {
      // Back to the rest pose, so the next open starts from the right place.
      if (auto* rt = GetComponent<RectTransform>()) rt->anchoredPosition = restPosition_;
      transform().SetLocalScale(restScale_);
      appliedPosition_ = restPosition_;
      appliedScale_ = restScale_;
      gameObject().SetActive(false);
    }
    onFinished.Emit(name);
  }
}

void UiAnimator::Apply(float t) {
  if (current_ < 0) return;
  const UiAnimation& a = entries_[static_cast<size_t>(current_)].animation;
  CanvasGroup* group = GetComponent<CanvasGroup>();
  RectTransform* rt = GetComponent<RectTransform>();
  float alpha = 1;
  float scale = 1;
  Vec2 offset;
  using K = UiAnimation::Kind;
  switch (a.kind) {
    case K::FadeIn:
      alpha = EaseOutCubic(t);
      break;
    case K::FadeOut:
      alpha = 1 - EaseOutCubic(t);
      break;
    case K::PopIn:
      // Fully opaque after a third of the duration, while the scale is still moving.
      alpha = mathf::Clamp01(t * 3);
      scale = mathf::Lerp(0.6f, 1.0f, EaseOutBack(t));
      break;
    case K::PopOut:
      alpha = 1 - EaseOutCubic(t);
      scale = mathf::Lerp(1.0f, 0.7f, EaseOutCubic(t));
      break;
    case K::SlideIn:
      alpha = mathf::Clamp01(t * 2);
      // With the default offset {0, -80} it starts 80 units below rest and ends at offset 0.
      offset = a.slideOffset * (1 - EaseOutCubic(t));
      break;
    case K::SlideOut:
      alpha = 1 - EaseOutCubic(t);
      offset = a.slideOffset * EaseOutCubic(t);
      break;
  }
  if (group != nullptr) group->alpha = alpha;
  // Relative to the rest scale: an object resting at 2 starts its pop in at 1.2.
  appliedScale_ = restScale_ * scale;
  transform().SetLocalScale(appliedScale_);
  appliedPosition_ = restPosition_ + offset;
  if (rt != nullptr) rt->anchoredPosition = appliedPosition_;
}

}  // namespace mageborn::engine
