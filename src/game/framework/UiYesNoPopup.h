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
  engine::Ref<engine::Text> title;  // may be absent in a look
  engine::Ref<engine::Text> description;
  engine::Ref<engine::Button> yesButton;
  engine::Ref<engine::Button> noButton;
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
