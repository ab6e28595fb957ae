/*
 * Builds one reward cell and fills it from reward data. Build makes the framed root with its icon
 * and label and hands those two to the component. Initialize overwrites both picture and text, so
 * a cell can be filled again for another reward.
 */
#include "game/screens/rewards/UiRewardView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/framework/CommonUiContainer.h"
#include "game/framework/Utils.h"

namespace mageborn {

std::string UiRewardView::AmountText(std::int64_t amount) {
  return Utils::ConvertBigFloat(static_cast<float>(amount)) + "개";
}

void UiRewardView::Initialize(const RewardData& rewardData) {
  // Stays empty both when there is no container and when it has no icon for this kind; either way
  // the icon node is switched off below.
  std::optional<std::string> icon;
  if (CommonUiContainer::IsInstance()) icon = CommonUiContainer::Instance().GetItemIcon(rewardData.itemType);
  if (rewardIcon) {
    // A kind without a picture keeps the framed slot empty rather than a stale icon.
    rewardIcon->sprite = icon.value_or("");
    rewardIcon->gameObject().SetActive(icon.has_value());
  }
  if (amountText) amountText->text = AmountText(rewardData.amount);
}

UiRewardView::UiRewardView(engine::Image& rewardIcon, engine::Text& amountText)
    : rewardIcon(&rewardIcon), amountText(&amountText) {}

UiRewardView& UiRewardView::Build(engine::Transform& parent) {
  using engine::UiStyle;
  engine::GameObject& root = UiStyle::Node(parent, "UiRewardView");
  UiStyle::RectOf(root).sizeDelta = Size;
  // Gives the layout group of the parent row the cell's size to place it by, 112 by 128.
  auto& element = root.AddComponent<engine::LayoutElement>();
  element.preferredWidth = Size.x;
  element.preferredHeight = Size.y;
  UiStyle::InsetFrame(root);
  engine::GameObject& icon = UiStyle::Node(root.transform(), "Icon");
  UiStyle::RectOf(icon).Place({0.5f, 1}, {0, -10}, {72, 72});
  auto& image = icon.AddComponent<engine::Image>();
  image.preserveAspect = true;
  image.raycastTarget = false;
  engine::Text& amount = UiStyle::Label(root.transform(), "Amount", "", 20, engine::TextAlignH::Center, true);
  // The label is 112 - 8 = 104 wide, which leaves 4 free on each side of the cell.
  UiStyle::RectOf(amount.gameObject()).Place({0.5f, 0}, {0, 6}, {Size.x - 8, 32});
  return root.AddComponent<UiRewardView>(image, amount);
}

}  // namespace mageborn
