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
  struct Parts {
    engine::GameObject& magicBookObject;
    engine::SpriteRenderer& magicBookIcon;
    engine::Transform& followingPoint;  // the spot beside the mage the book trails to
  };

  // At 0.1 the book would drift seconds behind a running mage.
  static constexpr float followSpeed = 6.f;

  explicit MagicBookIndicator(const Parts& parts)
      : magicBookObject(&parts.magicBookObject),
        magicBookIcon(&parts.magicBookIcon),
        followingPoint(&parts.followingPoint) {}

  engine::GameObject* const magicBookObject;
  engine::SpriteRenderer* const magicBookIcon;
  engine::Transform* const followingPoint;

  static MagicBookIndicator& Build(engine::Scene& scene, engine::Transform& player);

 protected:
  void Start() override;
  void Update() override;

 private:
  void WhenMagicBookChanged(int id);
};

}  // namespace mageborn
