#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace mageborn::backend {
class BackendClient;
}
namespace mageborn::platform {
class GameServicesSignIn;
}

namespace mageborn {

class AccountProfile;

// The road from launch to the start button: version check, platform sign-in, back-end login
// (or sign-up on the first run), the load of every player table, then nickname or account record.
class GoogleManager : public engine::Component {
 public:
  static constexpr const char* kVersionLoadFailed =
      "클라이언트 버전 정보 로드에 실패했습니다.\n버전 정보를 다시 요청합니다.";
  static constexpr const char* kVersionUp = "업데이트 버전이 있습니다. 스토어로 이동합니다.";
  static constexpr const char* kSignInFailed = "구글 로그인 실패 재시도 합니다";

  struct Setup {
    backend::BackendClient* client;
    platform::GameServicesSignIn* signIn;
    std::string appVersion;
    engine::GameObject& nickNameInputBoard;  // shown to a player without a name yet
    const AccountProfile* profile = nullptr;
    std::function<void()> whenTablesLoaded = {};
  };

  explicit GoogleManager(const Setup& setup);

  const engine::Ref<engine::GameObject> nickNameInputBoard;
  bool isSignIn = false;

  backend::BackendClient* const client;
  platform::GameServicesSignIn* const signIn;
  const std::string appVersion;
  // Put on the account once its tables are loaded (a designers' run); null in a normal game.
  const AccountProfile* const profile;
  // Runs once every table is loaded, before anything of the run is written.
  const std::function<void()> whenTablesLoaded;

  void CheckCurrentVersion();
  void GoogleAuth();

  // Where start-up stopped, for the log and for tests.
  enum class Stage { Starting, VersionCheck, UpdateRequired, SigningIn, LoggingIn, LoadingTables, Done, Stopped };
  Stage stage() const { return stage_; }

 protected:
  void Start() override;

 private:
  void WhenVersionCheckSuccess();
  void LoginByCustumId();
  void SignIn();
  engine::Routine SceneChangeRoutine();
  void Stop() { stage_ = Stage::Stopped; }

  Stage stage_ = Stage::Starting;
};

}  // namespace mageborn
