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
  engine::Text* description = nullptr;
  const CostumeData* costumeData = nullptr;
  int slotId = 0;
  const CostumeAbilityData* abilityData = nullptr;
  engine::Image* gradeBg = nullptr;
  engine::Image* lockIcon = nullptr;
  engine::GameObject* lockMask = nullptr;
  engine::Text* lockLabel = nullptr;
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
