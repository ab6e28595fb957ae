#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "game/framework/SingletonComponent.h"

namespace mageborn {

namespace engine {
class Camera2D;
}

// The scene's main camera, reachable as one: battery saving stops it drawing the world and
// starts it again while the game goes on underneath.
class MainCamera : public SingletonComponent<MainCamera> {
 public:
  explicit MainCamera(engine::Camera2D& mainCamera) : SingletonComponent<MainCamera>(false), mainCamera(&mainCamera) {}

  engine::Camera2D* const mainCamera;

  // Off: the world is no longer drawn (screen widgets are their own owners' to hide). On: the
  // view jumps to where its target went meanwhile instead of sliding there.
  void SetRendering(bool on);
  bool IsRendering() const;

  // The map's camera bounds. The controls along the bottom of the screen cover the lower part
  // of the view, so the view may sink below the bounds by that much and frames its target just
  // above them: the mage and the portals on the floor stay in the open. The view also reaches
  // past the side walls by kSideMargin, so a mage standing against a wall (and its name over
  // its head) is not cut by the screen's edge.
  void SetMapBounds(std::vector<engine::Vec2> polygon);
  static constexpr float kSideMargin = 1.0f;
  // Fraction of the screen's height, from the bottom, that the controls take.
  static float CoveredBottom();
  // Fraction of the screen's height between the controls and the lowest widget of the top band:
  // what no widget covers.
  static float OpenBand();

  // An arena: the view holds still vertically with the floor at `floorY` on the controls' top,
  // and widens (whatever the zoom setting) until `height` above the floor fits the open band, so
  // a fight standing on the floor stays wholly in sight wherever the mage jumps.
  void HoldArena(float floorY, float height);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ApplySafeArea();
  std::vector<engine::Vec2> mapBounds_;
  float appliedSize_ = -1;
  float arenaFloor_ = 0;
  float arenaHeight_ = 0;  // 0: no arena, the view follows the mage up and down
  bool opened_ = false;
};

}  // namespace mageborn
