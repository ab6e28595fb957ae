#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/reactive/Signal.h"
#include "game/framework/SingletonComponent.h"
#include "game/screens/store/PendingPostGrants.h"
#include "game/screens/store/PostInfo.h"

namespace mageborn {

// The operator mail of the whole run: the list the mailbox and its red dot show, receiving one
// mail or all of them, and the write of what was received. The service marks a mail received
// first; the item then goes into the player's tables in one transaction, and until that write
// is confirmed it is kept as a pending grant: written again at the next refresh, or added and
// written at the next start when the run ended first. The write also records the mails it pays,
// so a grant whose write landed unanswered is dropped at the next start, not paid again.
class PostManager : public SingletonComponent<PostManager> {
 public:
  static constexpr const char* RefreshFailTitle = "우편 갱신 실패";
  static constexpr const char* RefreshFailText = "재시도 합까요?";
  static constexpr const char* ReceiveFailTitle = "수령 실패";
  static constexpr const char* ReceiveFailText = "우편을 받지 못했습니다.\n다시 시도할까요?";
  static constexpr const char* ReceivedText = "우편을 수령했습니다.";
  static constexpr const char* RefusedText =
      "이 우편의 보상은 이 버전에서 받을 수 없습니다.\n게임을 업데이트해 주세요.";
  static constexpr const char* GoldUseSound = "GoldUse";

  const std::vector<PostInfo>& PostList() const { return postList; }
  engine::Signal<> WhenPostRefreshed;

  void RefreshPost(bool retry);
  void ReceivePost(const PostInfo& record);
  // Every receivable mail, one after another on the service, then one write for all of them.
  void ReceiveAll();
  bool Receiving() const { return receiving_; }

  // Items the service handed over outside the mailbox (a coupon) take the same write.
  void Grant(std::vector<PostGrant> grants, std::function<void()> written = {});

 protected:
  void Start() override;

 private:
  void ReceiveNext(std::vector<PostInfo> rest, std::vector<PostGrant> got, bool failed);
  void Finish(std::vector<PostGrant> got, bool failed);
  void Write(const std::vector<PostGrant>& grants, std::function<void()> written);
  // This run's grants whose write has not landed yet.
  void WriteLeftovers();
  PendingPostGrants Pending();
  std::function<bool()> Alive() const;

  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
  std::function<void()> retry_;  // what the failure popup's yes runs again

  std::vector<PostInfo> postList;
  // Grants already added to this run's tables: a pending one is added again only after a restart.
  std::set<std::string> appliedThisRun_;
  std::set<std::string> inFlight_;  // grants whose write has not been answered yet
  bool receiving_ = false;
};

}  // namespace mageborn
