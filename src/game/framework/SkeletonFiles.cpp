#include "game/framework/SkeletonFiles.h"

#include <map>
#include <optional>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace mageborn {

std::shared_ptr<const engine::SkeletonData> SkeletonFiles::Load(engine::Engine& engine, const std::string& path) {
  // Every scene of the run shows the same skeletons. A failed read is tried again next time: a
  // run may add the folder that has it later (tools, tests).
  static std::map<std::string, std::shared_ptr<const engine::SkeletonData>> cache;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::shared_ptr<const engine::SkeletonData> data;
  if (std::optional<std::string> text = engine.resources().ReadText(path)) {
    try {
      data = std::make_shared<const engine::SkeletonData>(engine::SkeletonData::Parse(*text));
    } catch (const std::exception& e) {
      engine::Log::Error("skeleton {}: {}", path, e.what());
    }
  } else {
    engine::Log::Warning("skeleton {} not found", path);
  }
  if (data) cache[path] = data;
  return data;
}

}  // namespace mageborn
