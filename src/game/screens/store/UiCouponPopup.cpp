/*
 * Builds the coupon entry popup and sends the typed code to CouponManager. Build creates the field
 * and the button and hands them to the screen, and Start subscribes to both. Changes in the field
 * are copied to couponId, which a click passes on with a callback that makes the button usable
 * again.
 */
#include "game/screens/store/UiCouponPopup.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/screens/store/CouponManager.h"

namespace mageborn {

void UiCouponPopup::Start() {
  if (inputField) Own(inputField->onValueChanged.Subscribe([this](const std::string& text) { couponId = text; }));
  if (!requestButton) return;
  Own(requestButton->onClick.Subscribe([this] {
    // Tested before the button is disabled: with no manager there would be no callback to enable
    // it again.
    if (!CouponManager::IsInstance()) return;
    requestButton->interactable = false;
    // The callback holds a Ref to the button instead of this, since the popup may be gone by the
    // time it runs.
    CouponManager::Instance().RequestCoupon(couponId, [button = engine::Ref<engine::Button>(requestButton)] {
      if (button) button->interactable = true;
    });
  }));
}

UiCouponPopup::UiCouponPopup(const Frame& frame, engine::InputField& inputField, engine::Button& requestButton)
    : UiGrowthScreen(frame), requestButton(&requestButton), inputField(&inputField) {}

UiCouponPopup& UiCouponPopup::Build(engine::Transform& parent) {
  using engine::UiStyle;
  const Frame frame = BuildEmptyFrame(parent, "UiCouponPopup", Title, {760, 340});
  engine::Transform& panel = frame.panel.transform();
  engine::InputField& field = UiStyle::TextInput(panel, "CouponInput", Placeholder, {500, 88});
  UiStyle::RectOf(field.gameObject()).Place({0, 0.5f}, {30, -20}, {500, 88});
  field.characterLimit = 64;
  // Codes are letters, digits, '-' and '_': nothing else can be one.
  field.validator = [](const std::string&, char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'-' || c == U'_';
  };
  engine::Button& send =
      UiStyle::TextButton(panel, "RequestButton", RequestLabel, {180, 88}, UiStyle::ButtonColor::Green);
  // Of the panel's 760, 30 + 500 + 180 + 30 leaves a gap of 20 between field and button.
  UiStyle::RectOf(send.gameObject()).Place({1, 0.5f}, {-30, -20}, {180, 88});
  auto& popup = AddScreen<UiCouponPopup>(frame, field, send);
  // Comes last, when the send button already exists.
  ButtonSoundPlayer::AttachAll(popup.transform());
  return popup;
}

}  // namespace mageborn
