#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mageborn::engine {

class GameObject;
class Scene;
class Transform;

// Resources by path ("Enemy/Slime", "StageMap/3", "SkillIcon/2"). A path names either a
// registered object builder (a template) or a file under one of the asset roots; earlier roots
// win, so a real art file in assets/ replaces a generated one of the same name.
class Resources {
 public:
  using Builder = std::function<GameObject&(Scene&, Transform* parent)>;

  explicit Resources(std::vector<std::filesystem::path> roots = {}) : roots_(std::move(roots)) {}

  void AddRoot(std::filesystem::path root) { roots_.push_back(std::move(root)); }
  const std::vector<std::filesystem::path>& roots() const { return roots_; }

  // The first existing file for the path, trying each extension in turn ("" means as given).
  std::optional<std::filesystem::path> Resolve(std::string_view path,
                                               std::initializer_list<std::string_view> extensions = {""}) const;
  std::optional<std::string> ReadText(std::string_view path,
                                      std::initializer_list<std::string_view> extensions = {"", ".json", ".txt"}) const;

  void RegisterTemplate(std::string path, Builder builder);
  bool HasTemplate(std::string_view path) const;
  // Builds the template inside a build scope, so its components wake together. Logs and returns
  // null for an unknown path.
  GameObject* Instantiate(std::string_view path, Scene& scene, Transform* parent = nullptr) const;

 private:
  // Rejects absolute paths and "..", so a path from data cannot leave the asset roots.
  static bool IsSafeRelative(std::string_view path);

  std::vector<std::filesystem::path> roots_;
  std::unordered_map<std::string, Builder> templates_;
};

}  // namespace mageborn::engine
