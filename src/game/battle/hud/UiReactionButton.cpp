#include "game/battle/hud/UiReactionButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/framework/ButtonSoundPlayer.h"

namespace mageborn {

void UiReactionButton::Show(bool show) {
  if (rootObject != nullptr) rootObject->SetActive(show);
}

bool UiReactionButton::shown() const { return rootObject != nullptr && rootObject->activeSelf(); }

void UiReactionButton::Initialize(const std::string& text, std::function<void()> action) {
  if (description != nullptr) description->text = text;
  callBack = std::move(action);
}

void UiReactionButton::OnClickButton() {
  if (callBack) callBack();
}

UiReactionButton& UiReactionButton::Build(engine::Transform& parent) {
  // Between the move pad and the skills, clear of the play area; green, so it never reads as
  // the purple auto button. The field's HUD layout gives the holder its place.
  engine::GameObject& holder = engine::UiStyle::Node(parent, "ReactionButton");
  engine::UiStyle::RectOf(holder).Place({0, 0}, {336, 150}, {200, 96});
  engine::Button& button =
      engine::UiStyle::TextButton(holder.transform(), "Root", "", {200, 96}, engine::UiStyle::ButtonColor::Green);
  engine::UiStyle::RectOf(button.gameObject()).Stretch();
  auto* label = button.gameObject().GetComponentInChildren<engine::Text>(true);
  if (label != nullptr) label->fontSize = 28;
  auto& self = holder.AddComponent<UiReactionButton>(button.gameObject(), label);
  self.Own(button.onClick.Subscribe([&self] { self.OnClickButton(); }));
  ButtonSoundPlayer::Attach(button);
  self.rootObject->SetActive(false);
  return self;
}

}  // namespace mageborn
