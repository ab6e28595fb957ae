#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/framework/SingletonComponent.h"

namespace mageborn {

// Redeems coupon codes on the service; what a coupon hands over takes the mailbox's write, so it
// is kept pending until it is in the player's tables.
class CouponManager : public SingletonComponent<CouponManager> {
 public:
  static constexpr const char* UsedOrWrongText = "이미 사용되었거나 잘못된 번호 입니다.";
  static constexpr const char* RewardedText = "쿠폰 보상을 수령했습니다!";

  // requestEndCallBack runs first when the service answers, success or not.
  void RequestCoupon(const std::string& code, std::function<void()> requestEndCallBack);

 private:
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace mageborn
