#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mageborn {

// A stage portal to the next or the previous map; it also places an arriving player.
class Portal : public engine::Component {
 public:
  // isNextPortal: to the next map; otherwise to the previous one.
  explicit Portal(bool isNextPortal = true) : isNextPortal(isNextPortal) {}

  const bool isNextPortal;

  static constexpr const char* NextMapLabel = "다음맵";
  static constexpr const char* PrevMapLabel = "이전맵";

 protected:
  void Start() override;
  void OnTriggerStay2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 private:
  void Move();
  engine::Vec2 OnFloorBelow(engine::Vec2 spot) const;
  static constexpr float kFloorSearch = 6.0f;
  // Several physics steps can pass before the scene change lands; one entry moves one map.
  bool moving_ = false;
};

}  // namespace mageborn
