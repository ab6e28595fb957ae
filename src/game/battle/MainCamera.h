#pragma once

#include "game/framework/SingletonComponent.h"

namespace mageborn {

namespace engine {
class Camera2D;
}

// The scene's main camera, reachable as one: battery saving stops it drawing the world and
// starts it again while the game goes on underneath.
class MainCamera : public SingletonComponent<MainCamera> {
 public:
  MainCamera() : SingletonComponent<MainCamera>(false) {}

  engine::Camera2D* mainCamera = nullptr;

  // Off: the world is no longer drawn (screen widgets are their own owners' to hide). On: the
  // view jumps to where its target went meanwhile instead of sliding there.
  void SetRendering(bool on);
  bool IsRendering() const;

 protected:
  void Awake() override;
};

}  // namespace mageborn
