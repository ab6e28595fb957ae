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
  std::vector<engine::Ref<UiMessageText>> messagePool;
  int currentIdx = 0;
  // Enabled: the log is collapsed to its frame.
  engine::Ref<engine::Mask> mask;
  engine::Ref<engine::Image> maskImage;
  engine::Ref<engine::Image> expandButton;
  engine::Ref<engine::GameObject> expandButtonObject;
  // Lines received so far, up to the pool's size.
  int lineCount = 0;
  std::string expand = "images/ui/expand";
  std::string shrink = "images/ui/shrink";
  engine::Ref<engine::GameObject> rootObject;

  SystemMessage() : SingletonComponent<SystemMessage>(false) {}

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
