/*
 * Draws a single mail as a list row and sends its receive request. Build makes the row, Initilaize
 * fills it and may be called again with another mail, and Start connects the button once for the
 * life of the view. The stored postInfo links the two: the click reads whichever mail was filled
 * in last.
 */
#include "game/screens/store/UiPostView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/CommonUiContainer.h"
#include "game/framework/Utils.h"
#include "game/screens/growth/UiGrowthScreen.h"
#include "game/screens/store/PostManager.h"

namespace mageborn {

void UiPostView::Start() {
  if (!PostManager::IsInstance()) return;
  // Every refresh (including the one after a receive) makes the button pressable again.
  Own(PostManager::Instance().WhenPostRefreshed.Subscribe([this] {
    if (receiveButton) receiveButton->interactable = true;
  }));
  if (receiveButton) {
    Own(receiveButton->onClick.Subscribe([this] {
      // Locked before the request, so a second tap cannot ask for the same mail while the first is
      // under way. The order matters too: a refresh raised inside ReceivePost can unlock the
      // button again without being overwritten here.
      receiveButton->interactable = false;
      if (PostManager::IsInstance()) PostManager::Instance().ReceivePost(postInfo);
    }));
  }
}

void UiPostView::Initilaize(const PostInfo& record) {
  // A copy of its own, so a later click does not depend on the manager's list staying unchanged.
  postInfo = record;
  if (title) title->text = record.titleText;
  if (description) description->text = record.contentText;
  if (countText) countText->text = "x " + Utils::ConvertBigFloat(static_cast<float>(record.itemCount));
  const auto icon =
      CommonUiContainer::IsInstance() ? CommonUiContainer::Instance().GetItemIcon(record.itemType) : std::nullopt;
  // An item this version has no picture for shows a question mark, not an empty square.
  if (rewardIcon) {
    rewardIcon->sprite = icon.value_or("");
    rewardIcon->gameObject().SetActive(icon.has_value());
  }
  // Picture and mark are both set on each call, because a reused view may still show the other one
  // from its previous mail.
  if (unknownMark) unknownMark->SetActive(!icon.has_value());
}

UiPostView::UiPostView(const Parts& parts)
    : title(&parts.title),
      description(&parts.description),
      countText(&parts.countText),
      rewardIcon(&parts.rewardIcon),
      unknownMark(&parts.unknownMark),
      receiveButton(&parts.receiveButton) {}

UiPostView& UiPostView::Build(engine::Transform& parent) {
  using engine::UiStyle;
  engine::GameObject& root = UiGrowthScreen::ListRow(parent, "UiPostView", {900, 104});
  engine::Image& iconImage = UiGrowthScreen::IconFrame(root.transform(), 80, 8, 16);
  // The mark and the count hang on the frame, not on the picture: Initilaize may switch the
  // picture's object off, and children of it would vanish too.
  engine::Transform& iconFrame = *iconImage.transform().parent();
  engine::Text& unknown = UiStyle::Label(iconFrame, "Unknown", "?", 40, engine::TextAlignH::Center, true);
  UiStyle::RectOf(unknown.gameObject()).Stretch(8, 24, 8, 8);
  unknown.color = UiStyle::kGold;
  // Hidden until Initilaize knows whether the item has a picture.
  unknown.gameObject().SetActive(false);
  engine::Text& count = UiStyle::Label(iconFrame, "Count", "", 14, engine::TextAlignH::Center, true);
  UiStyle::RectOf(count.gameObject()).Place({0.5f, 0}, {0, 2}, {80, 22});
  count.outline = 2;

  engine::Text& name = UiStyle::Label(root.transform(), "Title", "", 24, engine::TextAlignH::Left, true);
  UiStyle::RectOf(name.gameObject()).Place({0, 1}, {104, -10}, {600, 36});
  name.color = UiStyle::kGold;
  engine::Text& text = UiStyle::Label(root.transform(), "Description", "", 20, engine::TextAlignH::Left);
  UiStyle::RectOf(text.gameObject()).Place({0, 0}, {104, 10}, {600, 50});
  text.alignV = engine::TextAlignV::Top;

  engine::Button& button =
      UiStyle::TextButton(root.transform(), "ReceiveButton", ReceiveLabel, {160, 88}, UiStyle::ButtonColor::Green);
  UiStyle::RectOf(button.gameObject()).Place({1, 0.5f}, {-10, 0}, {160, 88});
  auto& view = root.AddComponent<UiPostView>(Parts{iconImage, unknown.gameObject(), count, name, text, button});
  ButtonSoundPlayer::AttachAll(view.transform());
  return view;
}

}  // namespace mageborn
