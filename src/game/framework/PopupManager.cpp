/*
 * Builds the game's popups on one surviving canvas and runs the black fade and white flash drawn
 * over them. A Show call runs a template under the popup layer, then passes the texts and
 * callbacks to the new popup's Initialize. The fade takes two steps: PlayFade only sets a flag,
 * and the next scene load uses it up, blackens the screen and starts FadeIn. Build makes the
 * overlay nodes before the manager, because the manager takes them in its constructor and keeps
 * them as constants.
 */
#include "game/framework/PopupManager.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAnimator.h"
#include "engine/ui/UiStyle.h"
#include "game/framework/PopupBackdrop.h"
#include "game/framework/SystemMessage.h"
#include "game/framework/UiAlarmMessage.h"
#include "game/framework/UiConfirmPopup.h"
#include "game/framework/UiYesNoPopup.h"
#include "platform/DeviceServices.h"

namespace mageborn {

namespace {
// Must stay higher than the sort order of the screens' canvases, or popups would open behind them.
constexpr int kPopupCanvasOrder = 1000;
}

// The templates are fixed here; the three confirm ones differ only in the look they ask for.
PopupManager::PopupManager(Links links, Overlay overlay)
    : confirmPopupTemplate([](engine::Transform& p) -> UiConfirmPopup& {
        return UiConfirmPopup::Build(p, UiConfirmPopup::Look::General);
      }),
      deadPopupTemplate(
          [](engine::Transform& p) -> UiConfirmPopup& { return UiConfirmPopup::Build(p, UiConfirmPopup::Look::Dead); }),
      versionUpPopupTemplate([](engine::Transform& p) -> UiConfirmPopup& {
        return UiConfirmPopup::Build(p, UiConfirmPopup::Look::VersionUp);
      }),
      yesNoPopupTemplate([](engine::Transform& p) -> UiYesNoPopup& { return UiYesNoPopup::Build(p); }),
      alarmMessageTemplate([](engine::Transform& p) -> UiAlarmMessage& { return UiAlarmMessage::Build(p); }),
      fadeMask(overlay.fadeMask),
      whiteEffect(overlay.whiteEffect),
      device(links.device),
      storePageUrl(std::move(links.storePageUrl)),
      cafePageUrl(std::move(links.cafePageUrl)) {}

void PopupManager::Awake() {
  SingletonComponent<PopupManager>::Awake();
  Own(engine().scenes().sceneLoaded.Subscribe([this](engine::Scene&) {
    // The exchange clears the flag on the first load after PlayFade, so a later load without a new
    // PlayFade shows no fade.
    if (!std::exchange(fadeOnLoad_, false) || !fadeMask) return;
    fadeMask->gameObject().SetActive(true);
    // An earlier fade-out may have left the group transparent, so it is made opaque again before
    // the new scene draws.
    if (auto* group = fadeMask->GetComponent<engine::CanvasGroup>()) group->alpha = 1;
    // A second load within the two waiting frames would otherwise leave two FadeIn routines
    // running, both triggering the animation.
    StopRoutine(fadeRoutine_);
    fadeRoutine_ = StartRoutine(FadeIn());
  }));
}

// Makes the layer on first use and returns the same one afterwards, so a manager constructed
// without Build gets one too.
engine::Transform& PopupManager::Layer() {
  if (!layer_) {
    engine::GameObject& layer = engine::UiStyle::Node(transform(), "Popups");
    engine::UiStyle::RectOf(layer).Stretch();
    layer.transform().SetAsFirstSibling();  // the fade and the flash stay above every popup
    layer_ = &layer;
  }
  return layer_->transform();
}

// Reads the layer without creating it, so before the first use the list is simply empty. Alarm
// messages are built under the same layer and are listed along with the popups.
std::vector<engine::GameObject*> PopupManager::OpenPopups() const {
  std::vector<engine::GameObject*> out;
  if (!layer_) return out;
  for (engine::Transform* child : layer_->transform().children()) {
    // An object already marked destroyed can still be among the children, and it no longer counts
    // as open.
    if (!child->gameObject().destroyed()) out.push_back(&child->gameObject());
  }
  return out;
}

// The shared path of the three confirm popups: build the look, wire its forum button, then fill in
// the texts and the callback.
UiConfirmPopup& PopupManager::ShowConfirmLike(const Template<UiConfirmPopup>& look, std::string_view title,
                                              std::string_view description, std::function<void()> confirmCallBack,
                                              bool closeWhenConfirm) {
  UiConfirmPopup& popup = look(Layer());
  // Not every look has this button. The popup owns the subscription, so the long-lived manager
  // does not gather one for each popup shown.
  if (popup.cafeButton) popup.Own(popup.cafeButton->onClick.Subscribe([this] { OpenCafePage(); }));
  popup.Initialize(title, description, std::move(confirmCallBack), closeWhenConfirm);
  return popup;
}

UiConfirmPopup& PopupManager::ShowConfirmPopup(std::string_view title, std::string_view description,
                                               std::function<void()> confirmCallBack, bool closeWhenConfirm) {
  return ShowConfirmLike(confirmPopupTemplate, title, description, std::move(confirmCallBack), closeWhenConfirm);
}

UiConfirmPopup& PopupManager::ShowDeadConfirmPopup(std::string_view title, std::string_view description,
                                                   std::function<void()> confirmCallBack, bool closeWhenConfirm) {
  return ShowConfirmLike(deadPopupTemplate, title, description, std::move(confirmCallBack), closeWhenConfirm);
}

UiConfirmPopup& PopupManager::ShowVersionUpPopup(std::string_view title, std::string_view description,
                                                 std::function<void()> confirmCallBack, bool closeWhenConfirm) {
  return ShowConfirmLike(versionUpPopupTemplate, title, description, std::move(confirmCallBack), closeWhenConfirm);
}

UiYesNoPopup& PopupManager::ShowYesNoPopup(std::string_view title, std::string_view description,
                                           std::function<void()> yesCallBack, std::function<void()> noCallBack) {
  UiYesNoPopup& popup = yesNoPopupTemplate(Layer());
  popup.Initialize(title, description, std::move(yesCallBack), std::move(noCallBack));
  return popup;
}

UiAlarmMessage& PopupManager::ShowAlarmMessage(std::string_view description) {
  // Notices still showing make room: two in quick succession would otherwise print one text
  // over the other.
  const std::vector<engine::Transform*> shown = Layer().children();
  // Walks a copy of the child list, so StepUp may alter the real one. Each new notice moves all
  // the earlier ones: when a third arrives, the first has stepped up twice and the second once.
  for (engine::Transform* child : shown) {
    if (auto* older = child->gameObject().GetComponent<UiAlarmMessage>()) older->StepUp();
  }
  // Built only after the loop, so the new notice is not moved itself.
  UiAlarmMessage& message = alarmMessageTemplate(Layer());
  message.Initialize(description);
  return message;
}

// The flag is set before any work, so the looks are built at most once, whichever renderer a later
// call brings.
void PopupManager::PreloadLooks(engine::Renderer& renderer) {
  if (looksPreloaded_) return;
  looksPreloaded_ = true;
  // Built out of sight (nothing inside wakes) and thrown away: the pictures stay loaded.
  engine::GameObject& holder = engine::UiStyle::Node(transform(), "PreloadedLooks");
  // The holder hangs from the manager and not from the popup layer, so OpenPopups does not list
  // what is built in it.
  holder.SetActive(false);
  // The version-up look is not in this list, so its pictures are not loaded ahead here.
  for (const Template<UiConfirmPopup>* look : {&confirmPopupTemplate, &deadPopupTemplate}) {
    if (*look) (*look)(holder.transform());
  }
  if (yesNoPopupTemplate) yesNoPopupTemplate(holder.transform());
  if (alarmMessageTemplate) alarmMessageTemplate(holder.transform());
  // The pictures are prepared at the canvas's own scale, or at 1 when the manager's object has no
  // canvas.
  const auto* canvas = GetComponent<engine::Canvas>();
  engine::PreloadGraphics(renderer, holder, canvas != nullptr ? canvas->scaleFactor() : 1.0f);
  scene().Destroy(holder);
}

// Draws nothing yet. Without a fade mask the flag stays false and the next scene simply appears.
void PopupManager::PlayFade() { fadeOnLoad_ = static_cast<bool>(fadeMask); }

engine::Routine PopupManager::FadeIn() {
  // The new scene's first frame draws under full black; the fade starts a frame later, so the
  // long delta of that first frame is not spent on it.
  co_await engine::EndOfFrame();
  co_await engine::NextFrame();
  // Two frames have passed since the routine began, so the mask is checked again.
  if (fadeMask) fadeMask->SetTrigger("Fade");
}

void PopupManager::ShowWhiteEffect() {
  if (!whiteEffect) return;
  // The node is inactive until the first flash and hides itself after each one, so it has to be
  // switched on before the trigger.
  whiteEffect->SetActive(true);
  if (auto* animator = whiteEffect->GetComponent<engine::UiAnimator>()) animator->SetTrigger("Flash");
}

void PopupManager::OpenStorePage() {
  // Does nothing without a device or an address, which is the case for a manager built with
  // default links.
  if (device != nullptr && !storePageUrl.empty()) device->OpenUrl(storePageUrl);
}

void PopupManager::OpenCafePage() {
  if (device != nullptr && !cafePageUrl.empty()) device->OpenUrl(cafePageUrl);
}

void PopupManager::ShowConfirmPopup(const std::string& title, const std::string& text,
                                    std::function<void()> onConfirm) {
  // The fourth argument selects the string_view overload, so this does not call itself; it also
  // has the popup close on confirm.
  ShowConfirmPopup(std::string_view(title), std::string_view(text), std::move(onConfirm), true);
}

void PopupManager::ShowVersionUpPopup(const std::string& title, const std::string& text) {
  // Passing false keeps the popup open after confirm, so a player coming back from the store still
  // finds the message.
  ShowVersionUpPopup(
      std::string_view(title), std::string_view(text), [this] { OpenStorePage(); }, false);
}

void PopupManager::PostSystemMessage(const std::string& text) {
  // Asked first because Instance() needs an existing object; without one the text goes to the log
  // instead.
  if (SystemMessage::IsInstance()) {
    SystemMessage::Instance().SetMessage(text);
  } else {
    engine::Log::Info("{}", text);
  }
}

void PopupManager::RestartApplication() {
  if (device != nullptr) {
    device->RestartApplication();
  } else {
    engine::Log::Warning("No platform to restart the app; quitting instead");
    engine().Quit();
  }
}

// The scene passed in only leads to the scene manager; nothing is created in that scene.
PopupManager& PopupManager::Build(engine::Scene& scene, Links links) {
  // Made in the surviving scene from the start, so its canvas draws and takes presses there.
  engine::GameObject& root = scene.manager().persistentScene().CreateGameObject("PopupManager");
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortOrder = kPopupCanvasOrder;
  // The fade: black over everything, clearing away once a new scene is shown.
  engine::GameObject& fade = engine::UiStyle::Node(root.transform(), "FadeMask");
  engine::UiStyle::RectOf(fade).Stretch();
  auto& fadeImage = fade.AddComponent<engine::Image>();
  fadeImage.color = engine::Color{0.02f, 0.01f, 0.03f, 1};
  // Neither the image nor its group takes presses, so the buttons below still work while the black
  // clears.
  fadeImage.raycastTarget = false;
  fade.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
  auto& fadeAnimator = fade.AddComponent<engine::UiAnimator>();
  fadeAnimator.Add("Fade", {engine::UiAnimation::Kind::FadeOut, 0.6f});
  // Starts hidden, or the opaque black would cover the game until the first fade.
  fade.SetActive(false);

  engine::GameObject& white = engine::UiStyle::Node(root.transform(), "WhiteEffect");
  engine::UiStyle::RectOf(white).Stretch();
  auto& whiteImage = white.AddComponent<engine::Image>();
  whiteImage.color = engine::Color{1, 1, 1, 0.9f};
  whiteImage.raycastTarget = false;
  white.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
  auto& whiteAnimator = white.AddComponent<engine::UiAnimator>();
  // Hides itself when the flash ends.
  whiteAnimator.Add("Flash", {engine::UiAnimation::Kind::FadeOut, 0.35f});
  white.SetActive(false);

  auto& manager = root.AddComponent<PopupManager>(std::move(links), Overlay{&fadeAnimator, &white});
  // The manager makes its popup layer first under the root, so the fade and the flash draw above
  // every popup.
  manager.Layer();
  return manager;
}

}  // namespace mageborn
