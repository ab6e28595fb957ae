#include "game/battle/hud/UiReactionButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"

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
  engine::GameObject& holder = engine::UiStyle::Node(parent, "UiReactionButton");
  auto& holderRect = engine::UiStyle::RectOf(holder);
  holderRect.Stretch();
  auto& self = holder.AddComponent<UiReactionButton>();
  // Above the jump button, where the right thumb already is.
  engine::Button& button = engine::UiStyle::TextButton(holder.transform(), "Root", "", {150, 96},
                                                       engine::UiStyle::ButtonColor::Purple);
  auto& rect = engine::UiStyle::RectOf(button.gameObject());
  rect.anchorMin = rect.anchorMax = {1, 0};
  rect.anchoredPosition = {-140, 330};
  self.rootObject = &button.gameObject();
  self.description = button.gameObject().GetComponentInChildren<engine::Text>(true);
  if (self.description != nullptr) self.description->fontSize = 28;
  self.Own(button.onClick.Subscribe([&self] { self.OnClickButton(); }));
  self.rootObject->SetActive(false);
  return self;
}

}  // namespace mageborn
