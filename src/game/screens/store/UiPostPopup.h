#pragma once

#include <vector>

#include "game/screens/growth/UiGrowthScreen.h"

namespace mageborn {

namespace engine {
class Button;
class Transform;
}  // namespace engine

class UiCouponPopup;
class UiPostView;

// The mailbox: one view per operator mail (views are kept and reused, never destroyed), the
// empty text when there is none, receive-all and the way to the coupon entry.
class UiPostPopup : public UiGrowthScreen {
 public:
  static constexpr const char* Title = "우편";
  static constexpr const char* EmptyText = "받을 우편이 없습니다.";
  static constexpr const char* ReceiveAllLabel = "모두 받기";
  static constexpr const char* CouponLabel = "쿠폰 입력";

  struct Parts {
    engine::Transform& viewParent;  // where the mail views are made
    engine::GameObject& emptyText;
    engine::Button& receiveAllButton;
    engine::Button& couponButton;
    UiCouponPopup& couponPopup;
  };

  UiPostPopup(const Frame& frame, const Parts& parts);

  engine::Transform* const viewParent;
  std::vector<UiPostView*> postViewContainer;
  const engine::Ref<engine::GameObject> emptyText;
  const engine::Ref<engine::Button> receiveAllButton;
  const engine::Ref<engine::Button> couponButton;
  UiCouponPopup* const couponPopup;

  static UiPostPopup& Build(engine::Transform& parent);

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void Show();
};

}  // namespace mageborn
