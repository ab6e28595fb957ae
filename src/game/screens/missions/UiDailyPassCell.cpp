/*
 * Gives the shared pass cell its daily rules: today's kills as progress, a free reward, and a
 * second one behind an ad. Both buttons test first whether the step is reached, then whether it
 * was already paid. The ad path goes on from a yes answer through the ad to GetAdReward, which
 * pays.
 */
#include "game/screens/missions/UiDailyPassCell.h"

#include "game/data/player/DatabaseManager.h"
#include "game/framework/AdManager.h"
#include "game/framework/PopupManager.h"

namespace mageborn {

std::string UiDailyPassCell::Description() const { return "몹 처치 " + std::to_string(passInfo.require); }

// Without the data or the counter the subscription is empty and `changed` is not called. The new
// count is not passed on, so `changed` has to read it for itself.
engine::Subscription UiDailyPassCell::WatchProgress(std::function<void()> changed) {
  if (!DatabaseManager::IsInstance()) return {};
  auto* kills = DatabaseManager::Instance().userInfoTable.GetTableData(UserInfoTable::dailyEnemyKillCount);
  if (kills == nullptr) return {};
  return kills->SubscribeChanges([changed = std::move(changed)](const float&) { changed(); });
}

void UiDailyPassCell::OnClickFreeRewardButton() {
  if (!CanGetReward()) {
    Alarm(NotEnoughKills);
  } else if (HasReward(passInfo.rewardType_Free_Key, passInfo.id)) {
    Alarm(AlreadyReceived);
  } else {
    GetFreeReward();
  }
}

// Both tests come before the question, so that no ad is offered for a step that is out of reach or
// already paid.
void UiDailyPassCell::OnClickAdRewardButton() {
  if (!CanGetReward()) {
    Alarm(NotEnoughKills);
    return;
  }
  if (HasReward(passInfo.rewardType_IAP_Key, passInfo.id)) {
    Alarm(AlreadyReceived);
    return;
  }
  PopupManager::Instance().ShowYesNoPopup(Title, AskAd,
                                          [info = passInfo] {
                                            // Null: none in a board built for a test without ads.
                                            if (AdManager* ads = AdManager::InstanceOrNull())
                                              ads->ShowRewardedReward([info] { GetAdReward(info); });
                                          },
                                          {});
}

void UiDailyPassCell::GetAdReward(const PassInfo& info) {
  // Asked again: two yes answers stacked up, or a day that turned while the ad ran, pay once.
  if (Pay(info, PassLadder::Track::Second, NotEnoughKills)) Alarm(Received);
}

UiDailyPassCell& UiDailyPassCell::Build(engine::Transform& parent) {
  return BuildRow<UiDailyPassCell>(parent, "UiDailyPassCell", AdLabel);
}

}  // namespace mageborn
