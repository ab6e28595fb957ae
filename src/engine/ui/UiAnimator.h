#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reactive/Signal.h"

namespace mageborn::engine {

// One named interface animation, played on unscaled time so menus animate while the game is
// paused.
struct UiAnimation {
  enum class Kind { FadeIn, FadeOut, PopIn, PopOut, SlideIn, SlideOut };
  Kind kind = Kind::FadeIn;
  float duration = 0.25f;
  // Where a slide comes from (in) or goes to (out), relative to the rest position.
  Vec2 slideOffset{0, -80};
  // "Out" animations hide the object when they end, unless told not to.
  bool deactivateWhenDone = true;
};

// Plays named trigger animations (fade, pop, slide) on the object: alpha through a canvas
// group, scale through the transform, position through the rect's anchored position.
class UiAnimator : public Component {
 public:
  void Add(std::string name, UiAnimation animation);
  // Starts the named animation from its beginning; an unknown name is logged and ignored.
  void SetTrigger(std::string_view name);
  bool playing() const { return current_ >= 0; }
  const std::string& currentName() const;
  // Jumps to the end of the current animation.
  void Finish();

  Signal<const std::string&> onFinished;

 protected:
  void Update() override;

 private:
  struct Entry {
    std::string name;
    UiAnimation animation;
  };
  void Apply(float t);

  std::vector<Entry> entries_;
  int current_ = -1;
  float elapsed_ = 0;
  bool restKnown_ = false;
  Vec2 restPosition_;
  Vec2 restScale_{1, 1};
  Vec2 appliedPosition_;
  Vec2 appliedScale_{1, 1};
};

}  // namespace mageborn::engine
