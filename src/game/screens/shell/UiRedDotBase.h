#pragma once

#include "engine/core/Component.h"

namespace mageborn {

// A red dot on a menu button that has something waiting. Each kind decides when it shows;
// this base only moves the dot between its own button and the more button, so a dot of a
// folded secondary menu is still seen.
class UiRedDotBase : public engine::Component {
 public:
  engine::Ref<engine::GameObject> rootObject;
  engine::Ref<engine::GameObject> moreButton;
  engine::Ref<engine::GameObject> targetObject;

  void GoMoreButton();
  void GoTargetButton();
  bool Showing() const;

 protected:
  void Start() override { Subscribe(); }
  virtual void Subscribe() = 0;
  void Show(bool shown);

 private:
  void MoveTo(engine::GameObject& holder);
};

}  // namespace mageborn
