#include "engine/physics/LayerMask.h"

#include "engine/physics/PhysicsSettings.h"

namespace mageborn::engine {

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold an empty name, so an empty query would otherwise match the first of them.
  if (name.empty()) return -1;
  const auto& s = PhysicsSettings::Global();
  for (int i = 0; i < kLayerCount; ++i) {
    if (s.LayerName(i) == name) return i;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) { return PhysicsSettings::Global().LayerName(layer); }

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  // An unknown name gives -1, for which Bit returns 0. With layers 8 and 9 named, their mask is
  // 0x100 | 0x200 = 0x300.
  for (std::string_view n : names) mask |= Bit(NameToLayer(n));
  return mask;
}

}  // namespace mageborn::engine
