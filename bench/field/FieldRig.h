#pragma once

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "game/battle/FieldSession.h"

namespace mageborn::engine {
class RenderModule;
}

namespace mageborn {

// One field run for the field's benchmarks and pictures: the engine (software-rendered off-screen
// or headless), a local session and the loading and field scenes, starting on a given map.
class FieldRig {
 public:
  FieldRig(bool rendered, int mapIdx, const std::string& name);
  ~FieldRig();
  FieldRig(const FieldRig&) = delete;
  FieldRig& operator=(const FieldRig&) = delete;

  engine::Engine& engine() { return *engine_; }
  bool rendered() const { return render_ != nullptr; }
  // Goes through the game manager to a map, as the quick-move board does, and waits for it.
  void MoveTo(int mapIdx);
  struct Counts {
    size_t objects = 0;  // in the field and the surviving scene
    size_t components = 0;
    size_t textures = 0;
    size_t texts = 0;
    size_t pictures = 0;
    size_t texturePixels = 0;
    size_t picturePixels = 0;
  };
  Counts counts() const;

  // Renders the next frame into a PNG (rendered runs only).
  void Shot(const std::string& path);

  // Off-screen video, silent audio and only errors logged, unless the environment already says.
  static void QuietProcess();
  // Loads the sheets once per process; false (with the report on stderr) when they are broken.
  static bool LoadSheets();

 private:
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<FieldSession> session_;
  engine::RenderModule* render_ = nullptr;
  engine::RenderModule* module_ = nullptr;
  std::string preferences_;
};

}  // namespace mageborn
