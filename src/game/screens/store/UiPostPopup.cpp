/*
 * Shows the player's mail as a scrolling list and keeps it in step with PostManager. Enabling the
 * popup asks the manager for a refresh; the manager's refresh signal leads back to Show, which
 * redraws everything from the current list. Receive-all goes straight to the manager, and the list
 * changes here when the next refresh is signalled.
 */
#include "game/screens/store/UiPostPopup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/screens/store/PostManager.h"
#include "game/screens/store/UiCouponPopup.h"
#include "game/screens/store/UiPostView.h"

namespace mageborn {

namespace {

using engine::UiStyle;

constexpr engine::Vec2 kSize{980, 640};
constexpr engine::Vec2 kList{940, 424};

}  // namespace

void UiPostPopup::Start() {
  if (PostManager::IsInstance()) Own(PostManager::Instance().WhenPostRefreshed.Subscribe([this] { Show(); }));
  if (receiveAllButton) {
    Own(receiveAllButton->onClick.Subscribe([] {
      if (PostManager::IsInstance()) PostManager::Instance().ReceiveAll();
    }));
  }
  if (couponButton && couponPopup != nullptr) {
    Own(couponButton->onClick.Subscribe([this] { couponPopup->gameObject().SetActive(true); }));
  }
  Show();
}

void UiPostPopup::OnEnable() {
  // Last among its siblings, the popup is drawn over the screens beside it.
  transform().SetAsLastSibling();
  if (PostManager::IsInstance()) PostManager::Instance().RefreshPost(true);
}

void UiPostPopup::Show() {
  // Static, so the reference below still has a list to point to when there is no manager.
  static const std::vector<PostInfo> kNone;
  const std::vector<PostInfo>& list = PostManager::IsInstance() ? PostManager::Instance().PostList() : kNone;
  if (emptyText) emptyText->SetActive(list.empty());
  if (receiveAllButton) {
    // An empty list gives false, and so does one whose mails all fail CanReceive.
    receiveAllButton->interactable =
        std::any_of(list.begin(), list.end(), [](const PostInfo& p) { return PostInfo::CanReceive(p.itemType); });
  }
  // The pool grows to the longest list seen and is not shrunk. With 5 views and 3 mails, views 0
  // to 2 are filled and 3 and 4 are hidden until a longer list needs them.
  while (postViewContainer.size() < list.size() && viewParent != nullptr)
    postViewContainer.push_back(&UiPostView::Build(*viewParent));
  for (std::size_t i = 0; i < postViewContainer.size(); ++i) {
    const bool used = i < list.size();
    postViewContainer[i]->gameObject().SetActive(used);
    if (used) postViewContainer[i]->Initilaize(list[i]);
  }
}

UiPostPopup::UiPostPopup(const Frame& frame, const Parts& parts)
    : UiGrowthScreen(frame),
      viewParent(&parts.viewParent),
      emptyText(&parts.emptyText),
      receiveAllButton(&parts.receiveAllButton),
      couponButton(&parts.couponButton),
      couponPopup(&parts.couponPopup) {}

UiPostPopup& UiPostPopup::Build(engine::Transform& parent) {
  const Frame frame = BuildEmptyFrame(parent, "UiPostPopup", Title, kSize);
  engine::Transform& panel = frame.panel.transform();

  engine::ScrollRect& list = UiStyle::ScrollList(panel, "PostList", kList, 8);
  UiStyle::RectOf(list.gameObject()).Place({0, 1}, {20, -84}, kList);

  engine::Text& empty = UiStyle::Label(panel, "EmptyText", EmptyText, 28, engine::TextAlignH::Center, true);
  UiStyle::RectOf(empty.gameObject()).Place({0.5f, 1}, {0, -280}, {700, 60});
  empty.color = UiStyle::kCream;
  empty.outline = 2;

  engine::Button& all =
      UiStyle::TextButton(panel, "ReceiveAllButton", ReceiveAllLabel, {240, 88}, UiStyle::ButtonColor::Green);
  UiStyle::RectOf(all.gameObject()).Place({1, 0}, {-20, 20}, {240, 88});
  engine::Button& coupon =
      UiStyle::TextButton(panel, "CouponButton", CouponLabel, {240, 88}, UiStyle::ButtonColor::Purple);
  UiStyle::RectOf(coupon.gameObject()).Place({0, 0}, {20, 20}, {240, 88});

  // Over the mailbox, inside its root: closing the mailbox closes the entry with it.
  UiCouponPopup& couponPopup = UiCouponPopup::Build(frame.root.transform());
  // The component comes after its widgets because its constructor takes references to them.
  auto& popup = AddScreen<UiPostPopup>(
      frame, Parts{list.content->gameObject().transform(), empty.gameObject(), all, coupon, couponPopup});
  // Mail views made later by Show are not there yet; UiPostView::Build attaches their sounds
  // itself.
  ButtonSoundPlayer::AttachAll(popup.transform());
  return popup;
}

}  // namespace mageborn
