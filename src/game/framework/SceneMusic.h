#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/framework/GameTypes.h"

namespace mageborn {

// Plays its scene's music loop when the scene starts; the next scene's music cross-fades from it.
class SceneMusic : public engine::Component {
 public:
  explicit SceneMusic(std::string clip) : clip_(std::move(clip)) {}

  static constexpr const char* kTitle = "sounds/bgm/title";
  // The loop of a field scene: one per map theme, one per play mode.
  static std::string FieldClip(ContentsType mode, int mapThema);

  const std::string& clip() const { return clip_; }

 protected:
  void Start() override;

 private:
  std::string clip_;
};

}  // namespace mageborn
