/*
 * Builds a full-screen popup in one of three looks and runs a callback when its confirm button is
 * pressed. Build lays out cover, panel, texts and buttons and connects the confirm press, but
 * leaves title and description empty and sets no callback; Initialize supplies those. The look
 * changes size, colours, labels and the extra button, while the confirm press goes through
 * OnClickConfirmButton in every look.
 */
#include "game/framework/UiConfirmPopup.h"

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

void UiConfirmPopup::Initialize(std::string_view titleText, std::string_view descriptionText,
                                std::function<void()> callBack, bool closeOnConfirm) {
  // A later Initialize replaces the callback and the closing rule together with the texts. An
  // empty callback is allowed: a press then closes the popup or does nothing, as closeOnConfirm
  // says.
  closeWhenConfirm = closeOnConfirm;
  confirmCallBack = std::move(callBack);
  if (title) title->text = std::string(titleText);
  if (description) description->text = std::string(descriptionText);
}

void UiConfirmPopup::OnClickConfirmButton() {
  // The callback may open another popup; this one is only removed afterwards, as asked.
  if (confirmCallBack) confirmCallBack();
  // The callback may itself have removed this popup, hence the destroyed check. closeWhenConfirm
  // is read after the callback, so a change made there counts for this press.
  if (closeWhenConfirm && !destroyed()) scene().Destroy(gameObject());
}

// cafeButton arrives as a pointer because Build leaves it null on looks other than VersionUp; the
// other parts must exist.
UiConfirmPopup::UiConfirmPopup(const Parts& parts)
    : title(&parts.title),
      description(&parts.description),
      confirmButton(&parts.confirmButton),
      cafeButton(parts.cafeButton) {}

UiConfirmPopup& UiConfirmPopup::Build(engine::Transform& parent, Look look) {
  const char* name = look == Look::Dead ? "DeadPopup" : look == Look::VersionUp ? "VersionUpPopup" : "ConfirmPopup";
  engine::GameObject& root = engine::UiStyle::Node(parent, name);
  engine::UiStyle::RectOf(root).Stretch();
  PopupBackdrop::Build(root.transform(), look == Look::Dead ? 0.7f : 0.55f);

  const engine::Vec2 size = look == Look::VersionUp ? engine::Vec2{680, 380} : engine::Vec2{640, 360};
  engine::Image& panel = engine::UiStyle::Panel(root.transform(), "Panel", size);
  if (look == Look::Dead) panel.frameColor = engine::Color::Rgba8(200, 60, 50);
  engine::Text& title = engine::UiStyle::TitleBand(panel.transform(), "");

  engine::Text& body = engine::UiStyle::Label(panel.transform(), "Description", "", 26);
  engine::UiStyle::RectOf(body.gameObject()).Stretch(40, 120, 40, 80);

  const char* label = look == Look::Dead ? "부활" : look == Look::VersionUp ? "스토어로 이동" : "확인";
  const auto color = look == Look::Dead ? engine::UiStyle::ButtonColor::Red : engine::UiStyle::ButtonColor::Yellow;
  engine::Button& confirm = engine::UiStyle::TextButton(panel.transform(), "ConfirmButton", label, {240, 88}, color);
  auto& confirmRect = engine::UiStyle::RectOf(confirm.gameObject());
  confirmRect.anchorMin = confirmRect.anchorMax = {0.5f, 0};
  confirmRect.pivot = {0.5f, 0};
  // Beside the second button the confirm button moves to +130. At a width of 240 the pair spans
  // -250 to -10 and 10 to 250, a gap of 20; alone it sits in the middle.
  confirmRect.anchoredPosition = {look == Look::VersionUp ? 130.0f : 0.0f, 24};
  ButtonSoundPlayer::Attach(confirm);

  engine::Button* cafe = nullptr;
  if (look == Look::VersionUp) {
    cafe = &engine::UiStyle::TextButton(panel.transform(), "CafeButton", "공식 카페", {240, 88},
                                        engine::UiStyle::ButtonColor::Green);
    auto& cafeRect = engine::UiStyle::RectOf(cafe->gameObject());
    cafeRect.anchorMin = cafeRect.anchorMax = {0.5f, 0};
    cafeRect.pivot = {0.5f, 0};
    cafeRect.anchoredPosition = {-130, 24};
    ButtonSoundPlayer::Attach(*cafe);
  }

  auto& popup = root.AddComponent<UiConfirmPopup>(Parts{title, body, confirm, cafe});
  popup.Own(confirm.onClick.Subscribe([&popup] { popup.OnClickConfirmButton(); }));

  // The animator sits on the panel, not the root, so the pop-in leaves the backdrop alone.
  auto& animator = panel.gameObject().AddComponent<engine::UiAnimator>();
  animator.Add("Show", {engine::UiAnimation::Kind::PopIn, 0.18f});
  animator.SetTrigger("Show");
  return popup;
}

}  // namespace mageborn
