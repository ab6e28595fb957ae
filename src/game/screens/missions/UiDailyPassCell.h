#pragma once

#include "game/screens/missions/UiPassCellBase.h"

namespace mageborn {

// A daily-pass step: reached by today's kills; its second reward is paid by watching an ad.
class UiDailyPassCell : public UiPassCellBase {
 public:
  using UiPassCellBase::UiPassCellBase;

  static constexpr const char* AdLabel = "광고 받기";
  static constexpr const char* Title = "알림";
  static constexpr const char* AskAd = "광고를 시청하고 보상을 받으시겠습니까?";

  void OnClickFreeRewardButton() override;
  void OnClickAdRewardButton() override;
  // Runs when the ad has paid out; the cell may be gone by then, so it works from the step.
  static void GetAdReward(const PassInfo& info);

  static UiDailyPassCell& Build(engine::Transform& parent);

 protected:
  std::string Description() const override;
  engine::Subscription WatchProgress(std::function<void()> changed) override;
};

}  // namespace mageborn
