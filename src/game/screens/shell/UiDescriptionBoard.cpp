/*
 * Build makes a "?" button with the help panel as its child and puts this component on the button.
 * Start fills in the text and hides the panel, a click shows it, and the UiDescriptionBoardObject
 * on the panel hides it again.
 */
#include "game/screens/shell/UiDescriptionBoard.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/SoundManager.h"
#include "game/screens/shell/UiDescriptionBoardObject.h"

namespace mageborn {

using engine::UiStyle;

void UiDescriptionBoard::Start() {
  if (initInspector && description_TMP != nullptr) description_TMP->text = description;
  if (rootObject != nullptr) rootObject->SetActive(false);
}

void UiDescriptionBoard::OnClickButton() {
  // Null: silent where no sound manager was made (scenes built for a test or a tool).
  if (SoundManager* sound = SoundManager::InstanceOrNull()) sound->PlayButtonSound();
  if (rootObject == nullptr) return;
  rootObject->SetActive(true);
  rootObject->transform().SetAsLastSibling();
}

void UiDescriptionBoard::SetDescription(const std::string& text) {
  // Kept as well as shown: a Start that runs later writes `description` to the label and so
  // repeats this text. The panel keeps the height Build gave it.
  description = text;
  if (description_TMP != nullptr) description_TMP->text = text;
}

UiDescriptionBoard& UiDescriptionBoard::Build(engine::Transform& parent, const std::string& text, float boardWidth,
                                              float opensToward) {
  engine::Button& button = UiStyle::TextButton(parent, "HelpButton", "?", {UiStyle::kMinTouch, UiStyle::kMinTouch},
                                               UiStyle::ButtonColor::Blue);
  // Sized to its text: about 22 px a line at this size.
  int lines = 1;
  // Each '\n' adds a line to the first: two breaks make 3 lines, so the height is 28 + 3 * 24 =
  // 100.
  for (char c : text) lines += c == '\n' ? 1 : 0;
  const float height = 28.0f + 24.0f * static_cast<float>(lines);
  engine::Image& panel = UiStyle::Panel(button.transform(), "HelpBoard", {boardWidth, height});
  // Opening left gives side 1: the panel's right edge is pinned to the button's left edge.
  // Otherwise side is 0 and its left edge meets the button's right edge; an opensToward of 0
  // counts as right. Both hang 4 below the button.
  const float side = opensToward < 0 ? 1.0f : 0.0f;
  UiStyle::RectOf(panel.gameObject()).SetAnchors({1 - side, 0}, {1 - side, 0});
  UiStyle::RectOf(panel.gameObject()).pivot = {side, 1};
  UiStyle::RectOf(panel.gameObject()).anchoredPosition = {0, -4};
  UiStyle::RectOf(panel.gameObject()).sizeDelta = {boardWidth, height};
  engine::Text& label = UiStyle::Label(panel.transform(), "Description", "", 18, engine::TextAlignH::Left);
  UiStyle::RectOf(label.gameObject()).Stretch(14, 12, 14, 12);
  label.wrap = true;
  label.raycastTarget = false;
  panel.gameObject().AddComponent<UiDescriptionBoardObject>();
  auto& board = button.gameObject().AddComponent<UiDescriptionBoard>(text, panel.gameObject(), label);
  board.Own(button.onClick.Subscribe([&board] { board.OnClickButton(); }));
  ButtonSoundPlayer::OwnSound(button);
  return board;
}

}  // namespace mageborn
