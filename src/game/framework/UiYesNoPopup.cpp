/*
 * Builds a two-button question over a backdrop and leads both buttons into one answer path. Build
 * wires the widgets and starts the pop-in; the caller then fills in texts and callbacks with
 * Initialize and may rename the buttons with SetAnswers. A click goes through its handler to
 * Answer, which closes the popup and then runs the stored callback.
 */
#include "game/framework/UiYesNoPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"
#include "engine/ui/UiStyle.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/PopupBackdrop.h"

namespace mageborn {

void UiYesNoPopup::Initialize(std::string_view titleText, std::string_view descriptionText, std::function<void()> yes,
                              std::function<void()> no) {
  if (title) title->text = std::string(titleText);
  if (description) description->text = std::string(descriptionText);
  yesCallBack = std::move(yes);
  noCallBack = std::move(no);
}

// Looks for a child named "Label" under each button. A button without that child, or whose child
// has no Text, keeps its old words.
void UiYesNoPopup::SetAnswers(std::string_view yesText, std::string_view noText) {
  auto relabel = [](engine::Button* button, std::string_view text) {
    if (button == nullptr) return;
    if (engine::Transform* label = button->gameObject().transform().Find("Label")) {
      if (auto* t = label->gameObject().GetComponent<engine::Text>()) t->text = std::string(text);
    }
  };
  relabel(yesButton.get(), yesText);
  relabel(noButton.get(), noText);
}

void UiYesNoPopup::OnClickYesButton() { Answer(yesCallBack); }
void UiYesNoPopup::OnClickNoButton() { Answer(noCallBack); }

void UiYesNoPopup::Answer(const std::function<void()>& callBack) {
  if (destroyed()) return;  // a second press in the same frame answers nothing
  // Copy first: the callback may replace this popup's state.
  std::function<void()> run = callBack;
  // Destroyed before the callback runs, so an answer triggered from inside the callback is already
  // turned away by the check above.
  scene().Destroy(gameObject());
  // Calling an empty std::function throws, so a missing callback just closes the popup.
  if (run) run();
}

UiYesNoPopup::UiYesNoPopup(const Parts& parts)
    : title(parts.title), description(&parts.description), yesButton(&parts.yesButton), noButton(&parts.noButton) {}

UiYesNoPopup& UiYesNoPopup::Build(engine::Transform& parent) {
  engine::GameObject& root = engine::UiStyle::Node(parent, "YesNoPopup");
  engine::UiStyle::RectOf(root).Stretch();
  PopupBackdrop::Build(root.transform());
  engine::Image& panel = engine::UiStyle::Panel(root.transform(), "Panel", {640, 360});
  engine::Text& title = engine::UiStyle::TitleBand(panel.transform(), "");

  engine::Text& body = engine::UiStyle::Label(panel.transform(), "Description", "", 26);
  engine::UiStyle::RectOf(body.gameObject()).Stretch(40, 120, 40, 80);

  // Both buttons stand 24 units above the panel's bottom centre. At 220 wide with centres at -125
  // and 125, they cover -235 to -15 and 15 to 235, which leaves a gap of 30.
  auto place = [](engine::Button& b, float x) {
    auto& r = engine::UiStyle::RectOf(b.gameObject());
    r.anchorMin = r.anchorMax = {0.5f, 0};
    r.pivot = {0.5f, 0};
    r.anchoredPosition = {x, 24};
  };
  engine::Button& no = engine::UiStyle::TextButton(panel.transform(), "NoButton", "아니오", {220, 88},
                                                   engine::UiStyle::ButtonColor::Grey);
  engine::Button& yes = engine::UiStyle::TextButton(panel.transform(), "YesButton", "예", {220, 88},
                                                    engine::UiStyle::ButtonColor::Yellow);
  place(no, -125);
  place(yes, 125);
  auto& popup = root.AddComponent<UiYesNoPopup>(Parts{&title, body, yes, no});
  ButtonSoundPlayer::Attach(yes);
  ButtonSoundPlayer::Attach(no);
  // The lambdas hold a plain reference to the popup, so the popup owns both subscriptions and they
  // end with it.
  popup.Own(yes.onClick.Subscribe([&popup] { popup.OnClickYesButton(); }));
  popup.Own(no.onClick.Subscribe([&popup] { popup.OnClickNoButton(); }));

  auto& animator = panel.gameObject().AddComponent<engine::UiAnimator>();
  animator.Add("Show", {engine::UiAnimation::Kind::PopIn, 0.18f});
  animator.SetTrigger("Show");
  return popup;
}

}  // namespace mageborn
