#pragma once

namespace mageborn::engine {
class Image;
class Transform;
}  // namespace mageborn::engine

namespace mageborn {

// The full-screen dark cover under a popup; it also keeps presses from reaching what lies behind.
class PopupBackdrop {
 public:
  static engine::Image& Build(engine::Transform& parent, float alpha = 0.55f);
};

}  // namespace mageborn
