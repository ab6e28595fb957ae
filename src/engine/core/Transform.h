#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace mageborn::engine {

class GameObject;

// Position, rotation (degrees, counter-clockwise) and scale relative to the parent, plus a depth
// that breaks ties in draw order. Every object has exactly one.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vec2 localPosition() const { return localPosition_; }
  float localRotation() const { return localRotation_; }
  Vec2 localScale() const { return localScale_; }
  float depth() const { return depth_; }
  void SetLocalPosition(Vec2 p) {
    localPosition_ = p;
    Touch();
  }
  void SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    Touch();
  }
  void SetLocalScale(Vec2 s) {
    localScale_ = s;
    Touch();
  }
  void SetDepth(float d) { depth_ = d; }

  Vec2 position() const;
  float rotation() const;
  Vec2 lossyScale() const;
  void SetPosition(Vec2 world);
  void SetRotation(float worldDegrees);
  void Translate(Vec2 delta) { SetPosition(position() + delta); }

  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;

  Transform* parent() const { return parent_; }
  // Keeps the world position when asked to, otherwise the local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  Transform* GetChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  // A child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;

  size_t siblingIndex() const;
  void SetSiblingIndex(size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // Rises on every change of this transform or an ancestor's; lets physics notice teleports.
  uint64_t version() const;

 private:
  friend class Scene;
  void Touch() { ++ownVersion_; }
  std::vector<Transform*>* siblings() const;

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec2 localPosition_;
  float localRotation_ = 0;
  Vec2 localScale_{1, 1};
  float depth_ = 0;
  uint64_t ownVersion_ = 0;
};

}  // namespace mageborn::engine
