#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace mageborn::engine {
class Button;
class Text;
}  // namespace mageborn::engine

namespace mageborn {

// A one-button popup. With closeWhenConfirm false it stays, and every press runs the callback
// again (the version-up popup sends the player to the store on each press).
class UiConfirmPopup : public engine::Component {
 public:
  // The three looks share this behaviour: general notice, player death, store update.
  enum class Look { General, Dead, VersionUp };

  struct Parts {
    engine::Text& title;
    engine::Text& description;
    engine::Button& confirmButton;
    engine::Button* cafeButton;  // only on some looks
  };

  explicit UiConfirmPopup(const Parts& parts);

  const engine::Ref<engine::Text> title;
  const engine::Ref<engine::Text> description;
  const engine::Ref<engine::Button> confirmButton;
  // Its press is the popup manager's to answer (it knows the forum page).
  const engine::Ref<engine::Button> cafeButton;
  std::function<void()> confirmCallBack;
  bool closeWhenConfirm = true;

  void Initialize(std::string_view titleText, std::string_view descriptionText, std::function<void()> callBack,
                  bool closeOnConfirm);
  void OnClickConfirmButton();

  // Builds the popup in the game's look under parent (a full-screen cover and a framed panel).
  static UiConfirmPopup& Build(engine::Transform& parent, Look look);
};

}  // namespace mageborn
