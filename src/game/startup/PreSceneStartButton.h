#pragma once

#include "game/framework/SingletonComponent.h"

namespace mageborn::engine {
class Button;
class GameObject;
}  // namespace mageborn::engine

namespace mageborn {

// The start screen's button: disabled with a waiting label until start-up has finished.
class PreSceneStartButton : public SingletonComponent<PreSceneStartButton> {
 public:
  PreSceneStartButton() : SingletonComponent<PreSceneStartButton>(false) {}

  engine::Ref<engine::Button> startButton;
  engine::Ref<engine::GameObject> textObject;
  engine::Ref<engine::GameObject> waitText;

  void SetInteractive();
  void OnClickStartButton();
  bool interactive() const;

 protected:
  void Awake() override;
};

}  // namespace mageborn
