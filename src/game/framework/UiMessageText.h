#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace mageborn::engine {
class Image;
class Text;
class UiAnimator;
}  // namespace mageborn::engine

namespace mageborn {

// One row of the system log or of the chat log. A chat row's text may start with a costume index
// and the chat separator; the index picks the sender's costume thumbnail.
class UiMessageText : public engine::Component {
 public:
  static constexpr std::string_view fadeAnimName = "Fade";

  struct Parts {
    engine::Text& description;
    engine::UiAnimator& animator;
    engine::Image& costumeIcon;
  };

  explicit UiMessageText(const Parts& parts);

  const engine::Ref<engine::Text> description;
  const engine::Ref<engine::UiAnimator> animator;
  const engine::Ref<engine::Image> costumeIcon;
  // The costume index the icon shows; -1 when none.
  int shownCostume = -1;

  void Initialize(std::string_view text, bool isSystem);

  // The thumbnail of a costume index, empty when there is no such costume.
  static std::string CostumeThumbnail(int costumeIdx);
  static UiMessageText& Build(engine::Transform& parent, float width);
};

}  // namespace mageborn
