#pragma once

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

// The equipped magic book's picture, floating after the mage; hidden while none is worn.
class MagicBookIndicator : public engine::Component {
 public:
  engine::GameObject* magicBookObject = nullptr;
  engine::SpriteRenderer* magicBookIcon = nullptr;
  engine::Transform* followingPoint = nullptr;
  // The field sets it: at 0.1 the book would drift seconds behind a running mage.
  float followSpeed = 6.f;

  static MagicBookIndicator& Build(engine::Scene& scene, engine::Transform& player);

 protected:
  void Start() override;
  void Update() override;

 private:
  void WhenMagicBookChanged(int id);
};

}  // namespace mageborn
