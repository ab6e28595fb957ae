#pragma once

#include "engine/core/Component.h"

namespace mageborn::engine {
class Image;
class Text;
}  // namespace mageborn::engine

namespace mageborn {

// The loading scene: a random tip with its icon and a progress bar while the field loads held
// back; two seconds after the load is ready, the field opens and fades in once it has drawn.
class UiLoading : public engine::Component {
 public:
  static constexpr float kHoldSeconds = 2.0f;

  struct Parts {
    engine::Image& tipIcon;
    engine::Text& description;
    engine::Image& progressBar;
  };

  explicit UiLoading(const Parts& parts);

  const engine::Ref<engine::Image> tipIcon;
  const engine::Ref<engine::Text> description;
  const engine::Ref<engine::Image> progressBar;
  // The row position of the tip shown, -1 before one is picked.
  int tipIndex = -1;

  static std::string TipIconSprite(int rowIndex);

 protected:
  void Start() override;

 private:
  engine::Routine LoadRoutine();
};

}  // namespace mageborn
