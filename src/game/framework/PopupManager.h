#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "game/framework/SingletonComponent.h"

namespace mageborn::engine {
class GameObject;
class Renderer;
class Transform;
class UiAnimator;
}  // namespace mageborn::engine

namespace mageborn::platform {
class DeviceServices;
}

namespace mageborn {

class UiAlarmMessage;
class UiConfirmPopup;
class UiYesNoPopup;

// Every modal message of the game. There is no queue: each call puts a new popup on top of those
// already open, and popups never close each other. Lives on a surviving object with its own
// canvas above every screen.
class PopupManager : public SingletonComponent<PopupManager> {
 public:
  template <typename T>
  using Template = std::function<T&(engine::Transform& parent)>;

  // Where the store and forum buttons lead, and how the app is restarted; from start-up (none
  // in a field built for a test).
  struct Links {
    platform::DeviceServices* device;
    std::string storePageUrl;
    std::string cafePageUrl;
  };
  // The fade and the flash drawn above every popup (either may be left out).
  struct Overlay {
    engine::UiAnimator* fadeMask = nullptr;
    engine::GameObject* whiteEffect = nullptr;
  };

  PopupManager(Links links, Overlay overlay);

  const Template<UiConfirmPopup> confirmPopupTemplate;
  const Template<UiConfirmPopup> deadPopupTemplate;
  const Template<UiConfirmPopup> versionUpPopupTemplate;
  const Template<UiYesNoPopup> yesNoPopupTemplate;
  const Template<UiAlarmMessage> alarmMessageTemplate;
  const engine::Ref<engine::UiAnimator> fadeMask;
  const engine::Ref<engine::GameObject> whiteEffect;
  platform::DeviceServices* const device;
  const std::string storePageUrl;
  const std::string cafePageUrl;

  UiConfirmPopup& ShowConfirmPopup(std::string_view title, std::string_view description,
                                   std::function<void()> confirmCallBack, bool closeWhenConfirm);
  UiConfirmPopup& ShowDeadConfirmPopup(std::string_view title, std::string_view description,
                                       std::function<void()> confirmCallBack, bool closeWhenConfirm);
  UiConfirmPopup& ShowVersionUpPopup(std::string_view title, std::string_view description,
                                     std::function<void()> confirmCallBack, bool closeWhenConfirm);
  UiYesNoPopup& ShowYesNoPopup(std::string_view title, std::string_view description, std::function<void()> yesCallBack,
                               std::function<void()> noCallBack);
  UiAlarmMessage& ShowAlarmMessage(std::string_view description);
  // Black over the scene about to open, clearing away once that scene has drawn its first
  // frame: the long first frame runs behind the screen still shown, not under a fade in motion.
  void PlayFade();
  void ShowWhiteEffect();
  // Loads what the popups that open over play (a death, a confirmation, an alarm) draw, once,
  // so the first of them does not read pictures mid-play.
  void PreloadLooks(engine::Renderer& renderer);

  // Popups open right now, bottom first.
  std::vector<engine::GameObject*> OpenPopups() const;
  void OpenStorePage();
  void OpenCafePage();

  // What the player data asks of the popups (through PopupPlayerDataPrompts).
  void ShowConfirmPopup(const std::string& title, const std::string& text, std::function<void()> onConfirm);
  void ShowVersionUpPopup(const std::string& title, const std::string& text);
  void PostSystemMessage(const std::string& text);
  void RestartApplication();

  // The manager's object in the game's look: its canvas, the popup layer, the fade and the flash.
  static PopupManager& Build(engine::Scene& scene, Links links = {});

 protected:
  void Awake() override;

 private:
  engine::Transform& Layer();
  engine::Routine FadeIn();
  bool looksPreloaded_ = false;
  bool fadeOnLoad_ = false;
  engine::RoutineHandle fadeRoutine_;
  UiConfirmPopup& ShowConfirmLike(const Template<UiConfirmPopup>& look, std::string_view title,
                                  std::string_view description, std::function<void()> confirmCallBack,
                                  bool closeWhenConfirm);

  engine::Ref<engine::GameObject> layer_;
};

}  // namespace mageborn
