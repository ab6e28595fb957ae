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
  GameEscapeManager(engine::GameObject& popupObject, platform::DeviceServices* device);

  const engine::Ref<engine::GameObject> popupObject;
  platform::DeviceServices* const device;

  void WhenEscapeInputReceived();
  // Quitting runs the quit save (the app's quit notification). With progress an earlier save
  // could not store, it tries to store it first and, failing that, asks before quitting.
  void OnClickApplicationQuitButton();
  static constexpr const char* kQuitUnsaved =
      "저장하지 못한 진행 상황이 있습니다.\n지금 종료하면 마지막 저장 이후의\n진행 상황을 잃습니다. 그래도 종료할까요?";
  // Asks for the store's review page; where there is no store, a notice says so.
  void ShowReviewPage();
  static constexpr const char* kNoReviewHere = "이 기기에서는 리뷰를 남길 수 없습니다.";

  // The quit popup on its own surviving canvas, hidden.
  static GameEscapeManager& Build(engine::Scene& scene, platform::DeviceServices* device);
};

}  // namespace mageborn
