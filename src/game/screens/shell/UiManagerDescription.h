#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "game/framework/SingletonComponent.h"

namespace mageborn {

namespace engine {
class Button;
class GameObject;
class Scene;
class Text;
}  // namespace engine

enum class ManagerDescriptionType : int {
  blackDragon = 2,
  costumeGachaDesc = 4,
  bonusDungeonDescription = 8,
  bossContentsDescription = 16,
  infinityTowerDescription = 32,
  monsterCollection = 64,
  skillBoardDescription = 128,
  potionDescription = 256,
  dailyPassDescription = 512,
  statusDescription = 1024,
};

// The guide's one-time explanation of a screen or feature, the first time the player meets it.
// What was shown is kept per account, so it is never shown twice, also after a restart.
class UiManagerDescription : public SingletonComponent<UiManagerDescription> {
 public:
  static constexpr double typeSeconds = 0.03;

  struct Parts {
    engine::GameObject& rootObject;
    engine::Text& descriptionText;
    engine::Button& skipButton;
  };

  explicit UiManagerDescription(const Parts& parts)
      : rootObject(&parts.rootObject), descriptionText(&parts.descriptionText), skipButton(&parts.skipButton) {}

  engine::GameObject* const rootObject;
  engine::Text* const descriptionText;
  engine::Button* const skipButton;

  void SetManagerDescription(ManagerDescriptionType type);
  void OnClickSkipButton();
  bool IsShowing() const;

  static std::string DescriptionText(ManagerDescriptionType type);
  // Whether the account has already seen it.
  static bool Shown(ManagerDescriptionType type);
  static UiManagerDescription& Install(engine::Scene& persistent);

 private:
  static engine::Routine TextingRoutine(UiManagerDescription* self, std::string text);
  engine::RoutineHandle textingRoutine_;
};

}  // namespace mageborn
