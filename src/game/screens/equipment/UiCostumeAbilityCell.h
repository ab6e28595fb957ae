#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/reactive/Subscription.h"

namespace mageborn {

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

struct CostumeData;
struct CostumeAbilityData;

// One option slot of the shown costume: the option, its grade's colour, and its lock.
class UiCostumeAbilityCell : public engine::Component {
 public:
  struct Parts {
    engine::Text& description;
    engine::Image& gradeBg;
    engine::Image& lockIcon;
    engine::GameObject& lockMask;
    engine::Text* lockLabel;  // the lock button's label, if it has one
  };

  explicit UiCostumeAbilityCell(const Parts& parts)
      : description(&parts.description),
        gradeBg(&parts.gradeBg),
        lockIcon(&parts.lockIcon),
        lockMask(&parts.lockMask),
        lockLabel(parts.lockLabel) {}

  engine::Text* const description;
  const CostumeData* costumeData = nullptr;
  int slotId = 0;
  const CostumeAbilityData* abilityData = nullptr;
  engine::Image* const gradeBg;
  engine::Image* const lockIcon;
  engine::GameObject* const lockMask;
  engine::Text* const lockLabel;
  std::function<void()> whenCostumeLocked;

  void Initialize(const CostumeData& costume, int abilityIdx, int slot, std::function<void()> onLocked);
  void OnClickLockButton();
  // Background colour of a grade: grades 0 and 1 alike.
  static engine::Color GradeColor(int grade);

  static UiCostumeAbilityCell& Build(engine::Transform& parent, float width);

 private:
  void ShowLock(int value);
  engine::Subscription lockSubscription_;
};

}  // namespace mageborn
