/*
 * Shows one message row, either as a plain system line or as a chat line with a costume icon. A
 * chat text carries a costume index, a separator and the words to show; Initialize splits it,
 * looks up the icon through CostumeThumbnail and keeps in shownCostume the index that has a
 * picture, or -1. Rows are reused for new texts, so the icon is switched on or off again on each
 * call.
 */
#include "game/framework/UiMessageText.h"

#include <charconv>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"
#include "engine/ui/UiStyle.h"
#include "game/framework/CommonString.h"
#include "game/framework/CommonUiContainer.h"
#include "game/framework/PopupBackdrop.h"

namespace mageborn {

// The result is empty both when no container exists and when it has no picture for the index, so
// callers need one test.
std::string UiMessageText::CostumeThumbnail(int costumeIdx) {
  if (!CommonUiContainer::IsInstance()) return {};
  return CommonUiContainer::Instance().GetCostumeThumbnail(costumeIdx).value_or("");
}

void UiMessageText::Initialize(std::string_view text, bool isSystem) {
  if (costumeIcon) costumeIcon->gameObject().SetActive(!isSystem);
  // Setting the trigger on each call fades a reused row in again for its new text.
  if (animator) animator->SetTrigger(fadeAnimName);
  if (!description) return;
  // A chat row's text comes from the chat, which writes the players' own words escaped: only
  // the game's rank label is markup.
  description->richText = true;
  if (isSystem) {
    description->text = std::string(text);
    return;
  }
  const size_t split = text.find(CommonString::ChatSplitChar);
  // A chat text without a separator is shown whole and without an icon.
  if (split == std::string_view::npos) {
    if (costumeIcon) costumeIcon->gameObject().SetActive(false);
    shownCostume = -1;
    description->text = std::string(text);
    return;
  }
  const std::string_view head = text.substr(0, split);
  // A separator at the very end makes the start equal to text.size(), which substr accepts and
  // answers with an empty view.
  const std::string_view rest = text.substr(split + CommonString::ChatSplitChar.size());
  int idx = -1;
  const auto parsed = std::from_chars(head.data(), head.data() + head.size(), idx);
  // The index counts only if the number fills the whole head: "12" gives 12, while "12a" stops at
  // the letter with idx already set to 12 and is put back to -1. An empty head fails as well.
  if (parsed.ec != std::errc{} || parsed.ptr != head.data() + head.size()) idx = -1;
  shownCostume = CostumeThumbnail(idx).empty() ? -1 : idx;
  if (costumeIcon) {
    costumeIcon->sprite = CostumeThumbnail(idx);
    // An unknown costume shows no icon rather than a blank frame.
    costumeIcon->gameObject().SetActive(shownCostume >= 0);
  }
  // Only a piece after the separator replaces the shown text; a lone index leaves it as it was.
  if (split + CommonString::ChatSplitChar.size() <= text.size() && !rest.empty()) {
    description->text = std::string(rest);
  }
}

UiMessageText::UiMessageText(const Parts& parts)
    : description(&parts.description), animator(&parts.animator), costumeIcon(&parts.costumeIcon) {}

UiMessageText& UiMessageText::Build(engine::Transform& parent, float width) {
  constexpr float kRowHeight = 34;
  engine::GameObject& row = engine::UiStyle::Node(parent, "MessageRow");
  engine::UiStyle::RectOf(row).sizeDelta = {width, kRowHeight};
  auto& element = row.AddComponent<engine::LayoutElement>();
  element.preferredWidth = width;
  element.preferredHeight = kRowHeight;
  engine::GameObject& icon = engine::UiStyle::Node(row.transform(), "CostumeIcon");
  engine::UiStyle::RectOf(icon).Place({0, 0.5f}, {4, 0}, {30, 30});
  auto& iconImage = icon.AddComponent<engine::Image>();
  iconImage.preserveAspect = true;
  iconImage.raycastTarget = false;

  engine::Text& label = engine::UiStyle::Label(row.transform(), "Description", "", 20, engine::TextAlignH::Left);
  engine::UiStyle::RectOf(label.gameObject()).Stretch(40, 0, 6, 0);
  label.wrap = false;
  label.bestFit = true;
  label.outline = 1;

  auto& animator = row.AddComponent<engine::UiAnimator>();
  engine::UiAnimation fade{engine::UiAnimation::Kind::FadeIn, 0.3f};
  // Initialize sets the trigger by fadeAnimName, so the fade has to be registered under that same
  // name.
  animator.Add(std::string(fadeAnimName), fade);
  return row.AddComponent<UiMessageText>(Parts{label, animator, iconImage});
}

}  // namespace mageborn
