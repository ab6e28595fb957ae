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

  struct Parts {
    engine::Image& rewardIcon;
    engine::GameObject& unknownMark;  // in the icon's place for an item without a picture
    engine::Text& countText;
    engine::Text& title;
    engine::Text& description;
    engine::Button& receiveButton;
  };

  explicit UiPostView(const Parts& parts);

  const engine::Ref<engine::Text> title;
  const engine::Ref<engine::Text> description;
  const engine::Ref<engine::Text> countText;
  const engine::Ref<engine::Image> rewardIcon;
  const engine::Ref<engine::GameObject> unknownMark;
  const engine::Ref<engine::Button> receiveButton;
  PostInfo postInfo;

  void Initilaize(const PostInfo& record);

  static UiPostView& Build(engine::Transform& parent);

 protected:
  void Start() override;
};

}  // namespace mageborn
