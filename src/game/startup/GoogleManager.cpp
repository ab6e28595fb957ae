#include "game/startup/GoogleManager.h"

#include <charconv>

#include "backend/client/BackendClient.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/player/AccountProfile.h"
#include "game/data/player/DatabaseManager.h"
#include "game/framework/CommonString.h"
#include "game/framework/PopupManager.h"
#include "game/startup/PlayerData.h"
#include "platform/GameServicesSignIn.h"

namespace mageborn {

namespace {
// A version text that is not a whole number reads as nothing to compare.
bool ParseVersion(const std::string& text, long long& out) {
  const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc{} && r.ptr == text.data() + text.size();
}
}  // namespace

GoogleManager::GoogleManager(const Setup& setup)
    : nickNameInputBoard(&setup.nickNameInputBoard),
      client(setup.client),
      signIn(setup.signIn),
      appVersion(setup.appVersion),
      profile(setup.profile),
      whenTablesLoaded(setup.whenTablesLoaded) {}

void GoogleManager::Start() {
  // The app builds the client before the start scene; without one there is nothing to reach.
  if (client == nullptr || signIn == nullptr) {
    engine::Log::Error("Failed to initialize the backend");
    Stop();
    return;
  }
  CheckCurrentVersion();
}

void GoogleManager::CheckCurrentVersion() {
  stage_ = Stage::VersionCheck;
  const backend::BackendResult result = client->GetLatestVersion();
  if (!result.IsSuccess()) {
    PopupManager::Instance().ShowConfirmPopup(
        CommonString::Notice, kVersionLoadFailed, [this] { CheckCurrentVersion(); }, true);
    return;
  }
  long long mine = 0;
  long long latest = 0;
  if (!ParseVersion(appVersion, mine)) engine::Log::Error("App version '{}' is not a whole number", appVersion);
  if (ParseVersion(result.GetJson()["version"].AsString(), latest) && mine < latest) {
    stage_ = Stage::UpdateRequired;
    PopupManager& popups = PopupManager::Instance();
    popups.ShowVersionUpPopup(
        CommonString::Notice, kVersionUp, [&popups] { popups.OpenStorePage(); }, false);
    return;
  }
  WhenVersionCheckSuccess();
}

void GoogleManager::WhenVersionCheckSuccess() { GoogleAuth(); }

void GoogleManager::GoogleAuth() {
  stage_ = Stage::SigningIn;
  // Already signed in on the platform (a retry after a later failure): go on to the login
  // rather than stall on the waiting label.
  if (signIn->IsAuthenticated()) {
    LoginByCustumId();
    return;
  }
  engine::Ref<GoogleManager> self(this);
  signIn->Authenticate([self](bool success) {
    if (!self) return;
    if (success) {
      self->LoginByCustumId();
      return;
    }
    PopupManager::Instance().ShowYesNoPopup(
        CommonString::Notice, kSignInFailed,
        [self] {
          if (self) self->GoogleAuth();
        },
        [self] {
          if (self) self->engine().Quit();
        });
  });
}

void GoogleManager::LoginByCustumId() {
  stage_ = Stage::LoggingIn;
  // The e-mail names the account; the password is the secret only this device holds.
  const backend::BackendResult result = client->LoginCustom(signIn->GetEmail(), signIn->GetSecret());
  if (result.IsSuccess()) {
    StartRoutine(SceneChangeRoutine());
    return;
  }
  if (result.GetStatusCode() == "401") {
    SignIn();
    return;
  }
  engine::Log::Error("LoginFail bro.GetStatusCode() {}", result.GetStatusCode());
  Stop();
}

void GoogleManager::SignIn() {
  const backend::BackendResult result = client->SignUpCustom(signIn->GetEmail(), signIn->GetSecret());
  if (result.IsSuccess()) {
    isSignIn = true;
    LoginByCustumId();
    return;
  }
  if (result.GetStatusCode() == "200") {
    engine::Log::Error("이미 회원가입된 회원");
  } else if (result.GetStatusCode() == "403") {
    engine::Log::Error("차단된 사용자 입니다. 차단 사유 : {}", result.GetErrorCode());
  } else {
    engine::Log::Error("SignIn error {}", result.GetStatusCode());
  }
  Stop();
}

engine::Routine GoogleManager::SceneChangeRoutine() {
  stage_ = Stage::LoadingTables;
  DatabaseManager::Instance().LoadTables();
  backend::BackendClient* c = client;
  // Until every table holds its stored values: a read that failed is asked again from its
  // popup, and play must not start on the cleared values it would overwrite when it lands.
  while (c->Queue().UnprocessedCount() != 0 || !DatabaseManager::Instance().AllTablesLoaded())
    co_await engine::NextFrame();
  if (whenTablesLoaded) whenTablesLoaded();
  if (profile != nullptr) {
    std::string error;
    auto ops = profile->Apply(DatabaseManager::Instance(), error);
    if (!ops) {
      engine::Log::Error("profile: {}", error);
      Stop();
      engine().Quit(2);
      co_return;
    }
    if (!ops->empty()) DatabaseManager::Instance().SendTransaction(std::move(*ops), true, {}, {});
    while (c->Queue().UnprocessedCount() != 0) co_await engine::NextFrame();
  }
  stage_ = Stage::Done;
  if (isSignIn) {
    if (nickNameInputBoard) nickNameInputBoard->SetActive(true);
  } else {
    PlayerData::Instance().LoadUserNickName();
  }
}

}  // namespace mageborn
