#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/reactive/Subscription.h"
#include "game/data/sheets/PetTableData.h"

namespace mageborn {

namespace engine {
class AnimationState;
class GameObject;
class Skeleton;
class Transform;
}  // namespace engine

class DropItem;
struct PetServerData;

// The equipped pet on the field: it trails the mage and flies to the nearest drop, which it
// collects by touching it. The rental pet counts its time down only while it is out here.
class PlayerPet : public engine::Component {
 public:
  static constexpr const char* ExpiredText = "하수인이 들어갔습니다.";
  // Seconds between the writes of a rental's time; the last second is written too.
  static constexpr int SaveEvery = 5;

  struct Parts {
    // The point near the mage it returns to, and the mage it faces.
    engine::Transform& targetPos;
    engine::Transform& playerPos;
    // The body that flies and touches drops; shown only while the pet is out.
    engine::GameObject& petObject;
    engine::Transform& viewTransform;  // the picture, turned to face where it flies
  };

  explicit PlayerPet(const Parts& parts);

  engine::Transform* const targetPos;
  engine::Transform* const playerPos;
  engine::GameObject* const petObject;
  engine::Transform* const viewTransform;
  float moveSpeed = 0.f;
  DropItem* target = nullptr;
  const PetTableData* petTableData = nullptr;
  std::shared_ptr<engine::Skeleton> skeleton;

  void WhenPetEquipIdxChanged(int idx);
  bool counting() const { return counting_; }
  bool out() const;

  // The pet, its body and picture, placed beside the player.
  static PlayerPet& Build(engine::Scene& scene, engine::Transform& player);

 protected:
  void Start() override;
  void Update() override;

 private:
  void WhenEquipped(int idx);
  void WhenRentalTimeChanged(int seconds);
  void LoadSkeleton(int idx);
  void Show(bool show);
  void StartCountdown();
  void StopCountdown();
  PetServerData* RentalRecord() const;
  static engine::Routine Countdown(PlayerPet* self);

  engine::RoutineHandle timerRoutine_;
  engine::Subscription petTimerDisposable_;
  std::unique_ptr<engine::AnimationState> animation_;
  int lastRemain_ = 0;
  bool counting_ = false;
};

}  // namespace mageborn
