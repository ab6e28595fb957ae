/*
 * Builds the quit popup and answers its buttons. Build puts it, hidden, on a canvas in the
 * persistent scene beside the component that forwards back presses, and each press toggles it. The
 * quit button tries to store unsaved progress before the engine quits, and the review button asks
 * the device for a review page. Callbacks handed to other objects hold a Ref to the manager and
 * test it before use.
 */
#include "game/startup/GameEscapeManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/player/SaveManager.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/CommonString.h"
#include "game/framework/PopupBackdrop.h"
#include "game/framework/PopupManager.h"
#include "game/framework/UiAlarmMessage.h"
#include "game/startup/EscapeInput.h"
#include "platform/DeviceServices.h"

namespace mageborn {

namespace {
constexpr int kQuitCanvasOrder = 900;  // below the popups, above every screen
}

void GameEscapeManager::WhenEscapeInputReceived() {
  if (!popupObject) return;
  const bool show = !popupObject->activeSelf();
  popupObject->SetActive(show);
  if (show) transform().SetAsFirstSibling();
}

void GameEscapeManager::OnClickApplicationQuitButton() {
  // Progress a save could not store would go with the app: one more try, then ask first.
  if (DatabaseManager::IsInstance() && SaveManager::IsInstance() &&
      !DatabaseManager::Instance().client().unsaved().Empty() && !SaveManager::Instance().SyncDatasForce()) {
    engine::Ref<GameEscapeManager> self(this);
    PopupManager::Instance().ShowYesNoPopup(CommonString::Notice, kQuitUnsaved,
                                            [self] {
                                              if (self) self->engine().Quit();
                                            },
                                            {});
    // Without this return the Quit below would run while the question is still open.
    return;
  }
  engine().Quit();
}

void GameEscapeManager::ShowReviewPage() {
  if (device == nullptr) return;
  engine::Ref<GameEscapeManager> self(this);
  device->RequestReview([self](const std::string& error) {
    // An empty error string means the request went through, so there is nothing to tell the
    // player.
    if (error.empty()) return;
    engine::Log::Warning("Review fail error {}", error);
    // Null: the answer may come in while the game shuts down.
    auto* popups = PopupManager::InstanceOrNull();
    if (popups == nullptr) return;
    // Shown before the manager is checked, so the player gets the notice even if the quit popup
    // has closed meanwhile; only its placement depends on the popup.
    UiAlarmMessage& notice = popups->ShowAlarmMessage(kNoReviewHere);
    // Over the quit popup it would cover the title band: it goes above the panel.
    if (!self || !self->popupObject || !self->popupObject->activeInHierarchy()) return;
    // Looks the panel up by the name Build gave it; if the two names differ, the notice keeps its
    // default place.
    if (engine::Transform* panel = self->popupObject->transform().Find("Panel"))
      notice.PlaceAbove(engine::RectTransform::Of(panel->gameObject())->rect());
  });
}

GameEscapeManager::GameEscapeManager(engine::GameObject& popupObject, platform::DeviceServices* device)
    : popupObject(&popupObject), device(device) {}

GameEscapeManager& GameEscapeManager::Build(engine::Scene& scene, platform::DeviceServices* device) {
  engine::GameObject& root = scene.manager().persistentScene().CreateGameObject("GameEscapeManager");
  root.AddComponent<engine::Canvas>().sortOrder = kQuitCanvasOrder;
  // Sits on the root and not on the popup, since the popup is switched off while hidden and this
  // component has to catch the press that opens it.
  root.AddComponent<EscapeInput>();
  engine::GameObject& popup = engine::UiStyle::Node(root.transform(), "QuitPopup");
  engine::UiStyle::RectOf(popup).Stretch();
  PopupBackdrop::Build(popup.transform());
  engine::Image& panel = engine::UiStyle::Panel(popup.transform(), "Panel", {640, 340});
  engine::UiStyle::TitleBand(panel.transform(), "게임 종료");
  engine::Text& body = engine::UiStyle::Label(panel.transform(), "Description", "게임을 종료하시겠습니까?", 28);
  engine::UiStyle::RectOf(body.gameObject()).Stretch(40, 120, 40, 80);
  engine::Button& review = engine::UiStyle::TextButton(panel.transform(), "ReviewButton", "리뷰 남기기", {220, 88},
                                                       engine::UiStyle::ButtonColor::Green);
  // Both buttons hang from the panel's bottom centre. With centres at -125 and 125 and a width of
  // 220, they span -235 to -15 and 15 to 235, a gap of 30.
  engine::UiStyle::RectOf(review.gameObject()).Place({0.5f, 0}, {-125, 24}, {220, 88});
  engine::UiStyle::RectOf(review.gameObject()).pivot = {0.5f, 0};
  engine::Button& quit = engine::UiStyle::TextButton(panel.transform(), "QuitButton", "종료", {220, 88},
                                                     engine::UiStyle::ButtonColor::Red);
  engine::UiStyle::RectOf(quit.gameObject()).Place({0.5f, 0}, {125, 24}, {220, 88});
  engine::UiStyle::RectOf(quit.gameObject()).pivot = {0.5f, 0};
  ButtonSoundPlayer::Attach(review);
  // Starting hidden makes the first back press read activeSelf as false and show the popup.
  popup.SetActive(false);
  auto& manager = root.AddComponent<GameEscapeManager>(popup, device);
  // These lambdas hold the manager by plain reference with no check, so they must not fire after
  // it is destroyed.
  manager.Own(review.onClick.Subscribe([&manager] { manager.ShowReviewPage(); }));
  manager.Own(quit.onClick.Subscribe([&manager] { manager.OnClickApplicationQuitButton(); }));
  return manager;
}

}  // namespace mageborn
