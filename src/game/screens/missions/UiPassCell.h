#pragma once

#include "game/screens/missions/UiPassCellBase.h"

namespace mageborn {

// A level-pass step: reached by character level; its second reward is for owners of the
// group's pass product.
class UiPassCell : public UiPassCellBase {
 public:
  using UiPassCellBase::UiPassCellBase;

  static constexpr const char* PaidLabel = "패스 받기";
  static constexpr const char* NeedPass = "패스 상품을 구매해야 받을 수 있습니다.";

  void OnClickFreeRewardButton() override;
  void OnClickAdRewardButton() override;
  bool HasPassProduct() const;
  void GetAdReward();

  static UiPassCell& Build(engine::Transform& parent);

 protected:
  std::string Description() const override;
  engine::Subscription WatchProgress(std::function<void()> changed) override;
};

}  // namespace mageborn
