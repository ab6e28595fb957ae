#pragma once

#include <string>

#include "game/screens/growth/UiGrowthScreen.h"

namespace mageborn {

namespace engine {
class Button;
class InputField;
}  // namespace engine

// The coupon entry: the code the player types and the send button, held disabled until the
// service has answered so one code is never sent twice at once.
class UiCouponPopup : public UiGrowthScreen {
 public:
  static constexpr const char* Title = "쿠폰";
  static constexpr const char* Placeholder = "쿠폰 번호를 입력하세요";
  static constexpr const char* RequestLabel = "입력";

  UiCouponPopup(const Frame& frame, engine::InputField& inputField, engine::Button& requestButton);

  const engine::Ref<engine::Button> requestButton;
  const engine::Ref<engine::InputField> inputField;
  std::string couponId;

  static UiCouponPopup& Build(engine::Transform& parent);

 protected:
  void Start() override;
};

}  // namespace mageborn
