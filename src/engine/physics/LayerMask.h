#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace mageborn::engine {

// Names of the 32 physics layers and masks built from them. The names live in PhysicsSettings.
class LayerMask {
 public:
  static constexpr uint32_t kEverything = 0xffffffffu;
  static constexpr int kLayerCount = 32;

  // -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // Unknown names add nothing to the mask.
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  template <typename... Names>
  static uint32_t GetMask(Names... names) {
    return GetMask({std::string_view(names)...});
  }
  static constexpr uint32_t Bit(int layer) {
    return layer >= 0 && layer < kLayerCount ? (1u << static_cast<uint32_t>(layer)) : 0u;
  }
};

}  // namespace mageborn::engine
