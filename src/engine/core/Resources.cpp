/*
 * Turns string paths into asset files on disk or into newly built objects. File lookups go from
 * ReadText through Resolve, which vets the path and then probes the roots, while Instantiate looks
 * only in the template map. Nothing found is cached, so a repeated lookup probes the disk again.
 */
#include "engine/core/Resources.h"

#include <fstream>
#include <sstream>

#include "engine/core/DiskReads.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace mageborn::engine {

namespace fs = std::filesystem;

bool Resources::IsSafeRelative(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  fs::path p{std::string(path)};
  // Compares whole path components, so "a..b/c" passes while "a/../b" is refused.
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}

std::optional<fs::path> Resources::Resolve(std::string_view path,
                                           std::initializer_list<std::string_view> extensions) const {
  if (!IsSafeRelative(path)) return std::nullopt;
  std::error_code ec;
  for (const auto& root : roots_) {
    // Extensions vary fastest, so "x.json" in an earlier root beats a bare "x" in a later one.
    for (std::string_view ext : extensions) {
      fs::path candidate = root / (std::string(path) + std::string(ext));
      if (fs::is_regular_file(candidate, ec)) return candidate;
    }
  }
  return std::nullopt;
}

std::optional<std::string> Resources::ReadText(std::string_view path,
                                               std::initializer_list<std::string_view> extensions) const {
  auto file = Resolve(path, extensions);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  DiskReads::Note("data", file->string());
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void Resources::RegisterTemplate(std::string path, Builder builder) {
  templates_[std::move(path)] = std::move(builder);
}

bool Resources::HasTemplate(std::string_view path) const { return templates_.contains(std::string(path)); }

GameObject* Resources::Instantiate(std::string_view path, Scene& scene, Transform* parent) const {
  auto it = templates_.find(std::string(path));
  if (it == templates_.end()) {
    Log::Error("no template at '{}'", path);
    return nullptr;
  }
  // Closes after the builder has returned; when it is the outermost scope of an activated scene,
  // the new objects wake right then.
  Scene::BuildScope scope(scene);
  return &it->second(scene, parent);
}

}  // namespace mageborn::engine
