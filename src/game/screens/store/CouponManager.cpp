/*
 * Sends a typed coupon code to the service and hands over what it is worth. RequestCoupon trims
 * the code, sends it, and on success plays a sound, shows a notice and passes the reward to the
 * mailbox, or straight to the database when there is no mailbox. The caller's callback runs in
 * each case, also when nothing could be sent.
 */
#include "game/screens/store/CouponManager.h"

#include "backend/client/BackendClient.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/player/DatabaseManager.h"
#include "game/framework/CommonString.h"
#include "game/framework/PopupManager.h"
#include "game/framework/SoundManager.h"
#include "game/screens/store/PostManager.h"

namespace mageborn {

namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // A text of blanks only has no first character to keep, and substr would throw on npos.
  // Otherwise " AB " has first 1 and last 2, so 2 - 1 + 1 = 2 characters are taken.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

void Notice(std::string_view text) {
  if (PopupManager::IsInstance()) PopupManager::Instance().ShowConfirmPopup(CommonString::Notice, text, {}, true);
}

}  // namespace

void CouponManager::RequestCoupon(const std::string& code, std::function<void()> requestEndCallBack) {
  if (!DatabaseManager::IsInstance()) {
    if (requestEndCallBack) requestEndCallBack();
    return;
  }
  const std::string typed = Trimmed(code);
  DatabaseManager::Instance().client().Raw().RedeemCouponAsync(
      typed, [this, weak = std::weak_ptr<const bool>(alive_), typed,
              end = std::move(requestEndCallBack)](const backend::BackendResult& r) {
        // Runs before the lifetime check because it belongs to the caller, who is waiting for it
        // even if this manager is gone by now. Everything after the check uses this.
        if (end) end();
        if (weak.expired()) return;
        if (!r.IsSuccess()) {
          engine::Log::Warning("Coupon refused: {} {}", r.GetStatus(), r.GetMessage());
          // Only this status tells the player that the code was used or wrong; other refusals go
          // to the log alone.
          if (r.GetStatus() == 404) Notice(UsedOrWrongText);
          return;
        }
        SoundManager::Play(engine(), PostManager::GoldUseSound);
        Notice(RewardedText);
        const backend::JsonValue& answer = r.GetJson();
        // The grant's id is built from the trimmed code, so "AB" and " AB " give the same id,
        // "coupon:AB". A missing type or count is read as 0.
        PostGrant grant{"coupon:" + typed, static_cast<Item_Type>(answer["items"]["ItemType"].AsInt(0)),
                        answer["itemsCount"].AsInt(0)};
        if (PostManager::IsInstance()) {
          PostManager::Instance().Grant({grant});
        } else {
          DatabaseManager::Instance().GetPostItem(grant.itemType, static_cast<double>(grant.itemCount));
        }
      });
}

}  // namespace mageborn
