#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/framework/SingletonComponent.h"

namespace mageborn::engine {
class GameObject;
class Image;
class Mask;
}  // namespace mageborn::engine

namespace mageborn {

class UiMessageText;

// The scrolling log of system messages (experience, fragments, ...). Its rows are a ring: the
// newest message reuses the oldest row and moves it to the top.
class SystemMessage : public SingletonComponent<SystemMessage> {
 public:
  struct Parts {
    engine::GameObject& rootObject;
    std::vector<engine::Ref<UiMessageText>> messagePool;
    engine::Mask& mask;
    engine::Image& maskImage;
    engine::Image& expandButton;
    engine::GameObject& expandButtonObject;
  };

  explicit SystemMessage(Parts parts);

  const std::vector<engine::Ref<UiMessageText>> messagePool;
  int currentIdx = 0;
  // Enabled: the log is collapsed to its frame.
  const engine::Ref<engine::Mask> mask;
  const engine::Ref<engine::Image> maskImage;
  const engine::Ref<engine::Image> expandButton;
  const engine::Ref<engine::GameObject> expandButtonObject;
  // Lines received so far, up to the pool's size.
  int lineCount = 0;
  const std::string expand = "images/ui/expand";
  const std::string shrink = "images/ui/shrink";
  const engine::Ref<engine::GameObject> rootObject;

  void SetMessage(std::string_view text);
  void OnClickExpandButton();
  void UpdateUi();
  bool IsExpanded() const;

  // A log of poolSize rows and its expand button, as two widgets of the given canvas object.
  static SystemMessage& Build(engine::Transform& parent, int poolSize = 5);

 protected:
  void Start() override;
};

}  // namespace mageborn
