/*
 * Builds and drives a single line of gold text that fades out after each message. Build creates
 * the label with its animator and hides it; SetText turns the label on, swaps its words and fires
 * the fade trigger. Only the label is switched off and on, so the component's own object is left
 * as it is between messages.
 */
#include "game/framework/UiSystemMessage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"
#include "engine/ui/UiStyle.h"
#include "game/framework/PopupBackdrop.h"

namespace mageborn {

UiSystemMessage::UiSystemMessage(engine::Text& systemMessage, engine::UiAnimator& animator)
    : SingletonComponent<UiSystemMessage>(false), systemMessage(&systemMessage), animator(&animator) {}

void UiSystemMessage::Awake() {
  SingletonComponent<UiSystemMessage>::Awake();
  if (systemMessage) systemMessage->gameObject().SetActive(false);
}

void UiSystemMessage::SetText(std::string_view text) {
  if (!systemMessage) return;
  // The animator sits on the label's own object, so the label is made active before the trigger is
  // fired.
  systemMessage->gameObject().SetActive(true);
  systemMessage->text = std::string(text);
  if (animator) animator->SetTrigger("Show");
}

UiSystemMessage& UiSystemMessage::Build(engine::Transform& parent) {
  engine::GameObject& root = engine::UiStyle::Node(parent, "UiSystemMessage");
  engine::UiStyle::RectOf(root).Place({0.5f, 1}, {0, -120}, {900, 56});
  engine::Text& label =
      engine::UiStyle::Label(root.transform(), "SystemMessage", "", 30, engine::TextAlignH::Center, true);
  engine::UiStyle::RectOf(label.gameObject()).Stretch();
  label.outline = 2;
  label.color = engine::UiStyle::kGold;
  auto& animator = label.gameObject().AddComponent<engine::UiAnimator>();
  engine::UiAnimation show{engine::UiAnimation::Kind::FadeOut, 2.5f};
  animator.Add("Show", show);
  auto& banner = root.AddComponent<UiSystemMessage>(label, animator);
  label.gameObject().SetActive(false);
  return banner;
}

}  // namespace mageborn
