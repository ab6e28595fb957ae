#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Component.h"

namespace mageborn::engine {
class Button;
class Text;
}  // namespace mageborn::engine

namespace mageborn {

// A two-button question. Either answer runs its callback (if any) and closes the popup.
class UiYesNoPopup : public engine::Component {
 public:
  struct Parts {
    engine::Text* title;  // may be absent in a look
    engine::Text& description;
    engine::Button& yesButton;
    engine::Button& noButton;
  };

  explicit UiYesNoPopup(const Parts& parts);

  const engine::Ref<engine::Text> title;
  const engine::Ref<engine::Text> description;
  const engine::Ref<engine::Button> yesButton;
  const engine::Ref<engine::Button> noButton;
  std::function<void()> yesCallBack;
  std::function<void()> noCallBack;

  void Initialize(std::string_view titleText, std::string_view descriptionText, std::function<void()> yes,
                  std::function<void()> no);
  // Button labels that name the choice, where a plain yes and no would be unclear.
  void SetAnswers(std::string_view yesText, std::string_view noText);
  void OnClickYesButton();
  void OnClickNoButton();

  static UiYesNoPopup& Build(engine::Transform& parent);

 private:
  void Answer(const std::function<void()>& callBack);
};

}  // namespace mageborn
