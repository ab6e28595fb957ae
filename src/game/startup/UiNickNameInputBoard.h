#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/reactive/Observable.h"
#include "game/framework/SingletonComponent.h"

namespace mageborn::backend {
class BackendClient;
class BackendResult;
}  // namespace mageborn::backend
namespace mageborn::engine {
class Button;
class InputField;
class Toggle;
}  // namespace mageborn::engine
namespace mageborn::platform {
class DeviceServices;
}

namespace mageborn {

// The one-time board where a new player names their character: terms toggle, the name field,
// a local check (letters, digits, whole Hangul syllables, no bad word), then the service decides.
class UiNickNameInputBoard : public SingletonComponent<UiNickNameInputBoard> {
 public:
  static constexpr const char* kInvalidCharacters = "부적절한 문자가 포함되어 있습니다.";
  static constexpr const char* kReservedName = "톨리";
  static constexpr const char* kReservedConfirm = "정말 톨리님이 맞습니까?";
  static constexpr const char* kCreated = "닉네임 생성 성공!";

  struct Parts {
    engine::InputField& inputField;
    engine::Toggle& termsToggle;
    engine::Button& confirmButton;
  };
  struct Services {
    backend::BackendClient* client;
    platform::DeviceServices* device;
    std::string termsPageUrl;
    // The opening story, started when the player confirms the success popup (dialogs live elsewhere).
    std::function<void()> startStoryDialog;
  };

  UiNickNameInputBoard(const Parts& parts, Services services);

  const engine::Ref<engine::InputField> inputField;
  const engine::Ref<engine::Toggle> termsToggle;
  const engine::Ref<engine::Button> confirmButton;
  engine::Observable<bool> termsAgree{false};
  engine::Observable<bool> nowConnection{false};

  const Services services;

  void WhenTermsToggleChanged(bool isOn) { termsAgree.Set(isOn); }
  void OnClickConfirmButton();
  void OnClickTermsViewButton();
  bool CanMakeNickName() const;
  static bool CanMakeNickName(std::string_view nickName);
  static std::string GetNickNameErrorCode(const std::string& statusCode);

  // The board, hidden, in the game's look under a canvas object.
  static UiNickNameInputBoard& Build(engine::Transform& parent, Services services);

 protected:
  void Awake() override;

 private:
  void SendCreateRequest(const std::string& nickName);
  void WhenCreateResult(const backend::BackendResult& result);
  void RefreshConfirmButton();
};

}  // namespace mageborn
