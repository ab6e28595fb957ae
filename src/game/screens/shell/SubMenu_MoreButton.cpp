/*
 * A press only flips `state`; the subscription made in Start hands the value to Apply, which
 * changes the menu, icon, caption and red dots together so they cannot disagree.
 */
#include "game/screens/shell/SubMenu_MoreButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/shell/UiRedDotBase.h"

namespace mageborn {

SubMenu_MoreButton::SubMenu_MoreButton(Parts parts)
    : icon(&parts.icon),
      buttonText(parts.buttonText),
      openSprite(std::move(parts.openSprite)),
      closeSprite(std::move(parts.closeSprite)),
      expandObject(&parts.expandObject),
      redDotBase(std::move(parts.redDotBase)) {}

void SubMenu_MoreButton::Start() {
  if (expandObject) expandObject->SetActive(false);
  if (auto* button = GetComponent<engine::Button>()) Own(button->onClick.Subscribe([this] { OnClickExpandButton(); }));
  Own(state.Subscribe([this](State s) { Apply(s); }));
}

void SubMenu_MoreButton::Apply(State s) {
  const bool opened = s == State::Opened;
  if (expandObject) expandObject->SetActive(opened);
  // Icon and caption name what the next press does, so the opened menu carries the closing ones.
  if (icon) icon->sprite = opened ? closeSprite : openSprite;
  if (buttonText) buttonText->text = opened ? CloseText : MoreText;
  // The dots are used without a null check, so the list must hold no null pointers.
  for (UiRedDotBase* dot : redDotBase) {
    if (opened) {
      dot->GoTargetButton();
    } else {
      dot->GoMoreButton();
    }
  }
}

void SubMenu_MoreButton::OnClickExpandButton() {
  state.Set(state.Value() == State::Opened ? State::Closed : State::Opened);
}

}  // namespace mageborn
