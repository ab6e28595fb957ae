#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/framework/GameTypes.h"

namespace mageborn {

namespace engine {
class Text;
}

// Covers a mode's card until the player reaches the level that opens it.
class UiContentsLockMask : public engine::Component {
 public:
  // `rootObject` is the cover, `description` the level line on it.
  UiContentsLockMask(ContentsType contentsType, engine::GameObject& rootObject, engine::Text& description);

  const ContentsType contentsType;
  const engine::Ref<engine::GameObject> rootObject;
  const engine::Ref<engine::Text> description;

  static std::string LockText(ContentsType type);

 protected:
  void Start() override;

 private:
  void Apply(int level);
};

}  // namespace mageborn
