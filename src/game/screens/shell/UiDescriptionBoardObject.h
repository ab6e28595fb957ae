#pragma once

#include "engine/core/Component.h"

namespace mageborn {

// A help text that goes away by itself: 3 seconds after it is shown, or at the next press,
// whichever comes first.
class UiDescriptionBoardObject : public engine::Component {
 public:
  static constexpr double ShowSeconds = 3.0;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  double shownAt_ = 0;
  uint64_t shownFrame_ = 0;
};

}  // namespace mageborn
