/*
 * Walks the parent chain to turn local position, rotation and scale into world values and back,
 * and keeps the tree links consistent. World values are computed on each call rather than cached,
 * so their cost grows with depth in the tree. World setters convert through the parent and store
 * through the local setters, which raise the version. An object without a parent is listed among
 * its scene's roots, so moving it in the tree also updates the scene.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace mageborn::engine {

namespace {
Vec2 Rotate(Vec2 v, float degrees) {
  if (degrees == 0.0f) return v;
  float r = degrees * mathf::kDeg2Rad;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

// Scales, rotates, then translates, one level at a time up to the root. With scale (2, 2),
// rotation 90 and position (5, 0), the local point (1, 0) becomes (2, 0), then (0, 2), then (5,
// 2).
Vec2 Transform::TransformPoint(Vec2 local) const {
  Vec2 p = localPosition_ + Rotate({local.x * localScale_.x, local.y * localScale_.y}, localRotation_);
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes the steps in reverse order, outermost ancestor first. An axis with zero scale has no
// inverse and gives 0 instead of dividing by zero.
Vec2 Transform::InverseTransformPoint(Vec2 world) const {
  Vec2 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = Rotate(p - localPosition_, -localRotation_);
  return {localScale_.x != 0 ? p.x / localScale_.x : 0, localScale_.y != 0 ? p.y / localScale_.y : 0};
}

Vec2 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

float Transform::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }

Vec2 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  Vec2 ps = parent_->lossyScale();
  return {ps.x * localScale_.x, ps.y * localScale_.y};
}

void Transform::SetPosition(Vec2 world) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world); }

void Transform::SetRotation(float worldDegrees) {
  SetLocalRotation(parent_ ? worldDegrees - parent_->rotation() : worldDegrees);
}

std::vector<Transform*>* Transform::siblings() const { return parent_ ? &parent_->children_ : nullptr; }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent != nullptr && parent->IsChildOf(*this)) return;  // would make a cycle
  // The world pose must be read before the links change, since these getters walk the parent
  // chain.
  Vec2 worldPos = position();
  float worldRot = rotation();
  Vec2 worldScale = lossyScale();
  bool wasActive = owner_.activeInHierarchy();
  if (parent_) {
    std::erase(parent_->children_, this);
  } else {
    owner_.scene().RemoveRoot(owner_);
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
  } else {
    owner_.scene().AddRoot(owner_);
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1, 1};
    // A parent axis scaled to zero cannot yield the old world scale, so the local scale becomes 0
    // there.
    localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0};
  }
  Touch();
  if (wasActive != owner_.activeInHierarchy()) owner_.scene().Reconcile(owner_);
}

Transform* Transform::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->owner_.name() == head) {
      if (slash == std::string_view::npos) return child;
      // A failed descent goes on to the next child, so with two children named "a", "a/b" finds
      // the "b" under the second one when the first has none.
      if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
  }
  return nullptr;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

size_t Transform::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : owner_.scene().roots();
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == this) return i;
  }
  return 0;
}

void Transform::SetSiblingIndex(size_t index) {
  if (!parent_) {
    owner_.scene().SetRootIndex(owner_, index);
    return;
  }
  auto& list = parent_->children_;
  std::erase(list, this);
  // The index applies to the list without this transform: in A, B, C, moving A to 1 gives B, A, C.
  // Larger values are clamped to the end.
  index = std::min(index, list.size());
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<size_t>(-1)); }

uint64_t Transform::version() const {
  uint64_t v = ownVersion_;
  for (Transform* p = parent_; p != nullptr; p = p->parent_) v += p->ownVersion_;
  return v;
}

}  // namespace mageborn::engine
