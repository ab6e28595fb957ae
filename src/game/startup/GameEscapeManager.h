#pragma once

#include "game/framework/SingletonComponent.h"

namespace mageborn::engine {
class GameObject;
}
namespace mageborn::platform {
class DeviceServices;
}

namespace mageborn {

// The quit popup behind the back key, with its store-review button.
class GameEscapeManager : public SingletonComponent<GameEscapeManager> {
 public:
  engine::Ref<engine::GameObject> popupObject;
  platform::DeviceServices* device = nullptr;

  void WhenEscapeInputReceived();
  // Quitting runs the quit save (the app's quit notification).
  void OnClickApplicationQuitButton();
  void ShowReviewPage();

  // The quit popup on its own surviving canvas, hidden.
  static GameEscapeManager& Build(engine::Scene& scene);
};

}  // namespace mageborn
