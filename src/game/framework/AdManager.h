#pragma once

#include <functional>
#include <utility>

#include "game/framework/SingletonComponent.h"
#include "platform/RewardedAds.h"

namespace mageborn {

// Rewards paid by watching a rewarded video. The reward runs only when the ad service reports
// the ad finished; a player who bought ad removal gets it at once.
class AdManager : public SingletonComponent<AdManager> {
 public:
  static constexpr const char* rewardedPlacementId = "rewardedVideo";
  static constexpr const char* videoPlacementId = "video";
  static constexpr const char* Title = "알림";
  static constexpr const char* FailText = "광고 재생에 실패했습니다.\n잠시후 다시 시도해주세요";
  static constexpr const char* RewardText = "광고 보상 획득!";
  static constexpr const char* RewardSound = "GoldUse";

  // Without an ad service a rewarded ad fails at once; without an answer to whether the player
  // owns the remove-ads product, they do not.
  explicit AdManager(platform::RewardedAds* ads = nullptr, std::function<bool()> hasRemoveAdProduct = {})
      : ads(ads), hasRemoveAdProduct(std::move(hasRemoveAdProduct)) {}

  platform::RewardedAds* const ads;
  // Asked on each rewarded ad: the store, made later and above this layer, may learn of the
  // purchase during the run.
  const std::function<bool()> hasRemoveAdProduct;
  std::function<void()> rewardEndCallBack;

  void ShowRewardedReward(std::function<void()> callBack);
  bool HasRemoveAdProduct() const { return hasRemoveAdProduct && hasRemoveAdProduct(); }
  void ShowNormalVideo();
  void HandleShowResult(platform::AdShowResult result);
};

}  // namespace mageborn
