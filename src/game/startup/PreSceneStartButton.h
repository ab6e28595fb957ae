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
  struct Parts {
    engine::Button& startButton;
    engine::GameObject& textObject;  // the button's label, shown once start-up is done
    engine::GameObject& waitText;    // shown until then
  };

  explicit PreSceneStartButton(const Parts& parts);

  const engine::Ref<engine::Button> startButton;
  const engine::Ref<engine::GameObject> textObject;
  const engine::Ref<engine::GameObject> waitText;

  void SetInteractive();
  void OnClickStartButton();
  bool interactive() const;

 protected:
  void Awake() override;
};

}  // namespace mageborn
