#pragma once

#include "engine/core/Component.h"

namespace mageborn {

class UiBossContentsBoard;

// The raid's entrance on the field: standing in it offers "보스전", and up on the pad opens the
// boss board. The board is built the first time and reused.
class BossContentsPortal : public engine::Component {
 public:
  static constexpr const char* ObjectName = "BossContentsPortal";
  static constexpr const char* ReactionLabel = "보스전";

  UiBossContentsBoard* contentsPopup = nullptr;

  void OpenBoard();
  bool BoardOpen() const;

 protected:
  void OnTriggerStay2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
};

}  // namespace mageborn
