#pragma once

#include "engine/core/Component.h"

namespace mageborn {

// A red dot on a menu button that has something waiting. Each kind decides when it shows;
// this base only moves the dot between its own button and the more button, so a dot of a
// folded secondary menu is still seen.
class UiRedDotBase : public engine::Component {
 public:
  struct Parts {
    engine::GameObject& rootObject;    // the dot itself
    engine::GameObject& targetObject;  // the button it belongs to
    engine::GameObject* moreButton;    // where it sits while its menu is folded, if it is in one
  };

  explicit UiRedDotBase(const Parts& parts)
      : rootObject(&parts.rootObject), moreButton(parts.moreButton), targetObject(&parts.targetObject) {}

  const engine::Ref<engine::GameObject> rootObject;
  const engine::Ref<engine::GameObject> moreButton;
  const engine::Ref<engine::GameObject> targetObject;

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
