#include "game/framework/AdManager.h"

#include "game/framework/PopupManager.h"
#include "game/framework/SoundManager.h"

namespace mageborn {

void AdManager::ShowRewardedReward(std::function<void()> callBack) {
  if (HasRemoveAdProduct()) {
    if (callBack) callBack();
    return;
  }
  // The ad covers the screen, so a request now can only come from code; it must not take the
  // reward of the ad being watched.
  if (ads != nullptr && ads->IsShowing()) return;
  rewardEndCallBack = std::move(callBack);
  if (ads == nullptr) {
    HandleShowResult(platform::AdShowResult::Failed);
    return;
  }
  // The manager outlives every ad: it sits on a surviving object and the service ends its ad
  // before the app closes.
  ads->Show(rewardedPlacementId, [this](platform::AdShowResult result) { HandleShowResult(result); });
}

void AdManager::ShowNormalVideo() {
  if (ads != nullptr) ads->Show(videoPlacementId, {});
}

void AdManager::HandleShowResult(platform::AdShowResult result) {
  switch (result) {
    case platform::AdShowResult::Failed:
      rewardEndCallBack = nullptr;
      PopupManager::Instance().ShowConfirmPopup(Title, FailText, {}, true);
      return;
    case platform::AdShowResult::Skipped:
      rewardEndCallBack = nullptr;
      return;
    case platform::AdShowResult::Finished: {
      // Taken before it runs: a late or repeated "finished" finds nothing left to pay.
      std::function<void()> reward = std::move(rewardEndCallBack);
      rewardEndCallBack = nullptr;
      if (reward) reward();
      PopupManager::Instance().ShowConfirmPopup(Title, RewardText, {}, true);
      // Null: silent where no sound manager was made (scenes built for a test or a tool).
      if (SoundManager* sounds = SoundManager::InstanceOrNull()) sounds->PlaySound(RewardSound);
      return;
    }
  }
}

}  // namespace mageborn
