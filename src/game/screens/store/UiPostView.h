#pragma once

#include "engine/core/Component.h"
#include "game/screens/store/PostInfo.h"

namespace mageborn {

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// One mail in the mailbox: its title, text, the item it carries and the receive button.
class UiPostView : public engine::Component {
 public:
  static constexpr const char* ReceiveLabel = "받기";

  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> description;
  engine::Ref<engine::Text> countText;
  engine::Ref<engine::Image> rewardIcon;
  engine::Ref<engine::GameObject> unknownMark;
  engine::Ref<engine::Button> receiveButton;
  PostInfo postInfo;

  void Initilaize(const PostInfo& record);

  static UiPostView& Build(engine::Transform& parent);

 protected:
  void Start() override;
};

}  // namespace mageborn
