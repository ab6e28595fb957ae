#pragma once

#include <memory>
#include <string>

namespace mageborn {

namespace engine {
class Engine;
class SkeletonData;
}  // namespace engine

// Skeleton files by resource path, parsed once per run: the mage, the pets and the menus that
// show them share one copy of each.
class SkeletonFiles {
 public:
  // Null (with a log line) for a missing or broken file.
  static std::shared_ptr<const engine::SkeletonData> Load(engine::Engine& engine, const std::string& path);
};

}  // namespace mageborn
