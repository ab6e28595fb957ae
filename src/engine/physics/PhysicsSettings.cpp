/*
 * Holds the shared physics configuration: layer names, the layer collision matrix, gravity, query
 * flags and solver iterations. Each matrix row is a 32-bit mask of the layers that one collides
 * with. Edits to the matrix raise a version number, so a change can be noticed without comparing
 * rows.
 */
#include "engine/physics/PhysicsSettings.h"

#include <algorithm>

namespace mageborn::engine {

namespace {
bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }
}  // namespace

PhysicsSettings& PhysicsSettings::Global() {
  static PhysicsSettings settings;
  return settings;
}

void PhysicsSettings::Reset() {
  // The game's layers, numbered as its framework names them. Free slots stay unnamed so a
  // designer can add more.
  names_ = {};
  names_[0] = "Default";
  names_[8] = "Player";
  names_[9] = "Enemy";
  names_[10] = "Platform";
  names_[11] = "EnemyWall";
  names_[12] = "DropItem";
  names_[13] = "DropItemSpawned";
  names_[14] = "Pet";
  names_[15] = "DefenseWall";
  // All bits set means each layer collides with each, itself included.
  matrix_.fill(0xffffffffu);
  ++matrixVersion_;
  gravity_ = kDefaultGravity;
  queriesHitTriggers_ = true;
  queriesStartInColliders_ = true;
  velocityIterations_ = 8;
  positionIterations_ = 3;
}

const std::string& PhysicsSettings::LayerName(int layer) const {
  // Returned by reference, so the empty string has to outlive the call.
  static const std::string empty;
  return ValidLayer(layer) ? names_[static_cast<size_t>(layer)] : empty;
}

bool PhysicsSettings::SetLayerName(int layer, std::string name) {
  // Layer 0 keeps its name; trying to rename it fails like an out-of-range layer.
  if (!ValidLayer(layer) || layer == 0) return false;
  // A name belongs to one layer: renaming moves it, so NameToLayer never finds a stale slot.
  if (!name.empty()) {
    for (size_t i = 1; i < names_.size(); ++i) {
      if (names_[i] == name) names_[i].clear();
    }
  }
  // Assigned after the clearing loop, which would otherwise wipe the name when a layer is given
  // the one it already has.
  names_[static_cast<size_t>(layer)] = std::move(name);
  return true;
}

// Writes both rows so the matrix stays symmetric: ignoring 8 and 9 clears bit 9 in row 8 and bit 8
// in row 9.
void PhysicsSettings::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) return;
  auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
  const uint32_t bitA = 1u << ua, bitB = 1u << ub;
  if (ignore) {
    matrix_[ua] &= ~bitB;
    matrix_[ub] &= ~bitA;
  } else {
    matrix_[ua] |= bitB;
    matrix_[ub] |= bitA;
  }
  ++matrixVersion_;
}

bool PhysicsSettings::GetIgnoreLayerCollision(int a, int b) const {
  // An invalid layer is reported as not ignored, although CollisionMask gives it an empty mask.
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return (matrix_[static_cast<size_t>(a)] & (1u << static_cast<uint32_t>(b))) == 0;
}

uint32_t PhysicsSettings::CollisionMask(int layer) const {
  return ValidLayer(layer) ? matrix_[static_cast<size_t>(layer)] : 0u;
}

// Values below 1 are raised to 1, so each solver phase runs at least once.
void PhysicsSettings::SetSolverIterations(int velocity, int position) {
  velocityIterations_ = std::max(1, velocity);
  positionIterations_ = std::max(1, position);
}

}  // namespace mageborn::engine
