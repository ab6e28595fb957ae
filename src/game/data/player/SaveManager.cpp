#include "game/data/player/SaveManager.h"

#include "backend/client/BackendClient.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/data/player/CollectionManager.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/player/DelayedServerSync.h"
#include "game/data/player/PackedText.h"
#include "game/framework/CommonString.h"

namespace mageborn {

namespace {
constexpr const char* kVersionUpText = "업데이트 버전이 있습니다. 스토어로 이동합니다.";
}

void SaveManager::Awake() {
  SingletonComponent::Awake();
  // Only synchronous writes are sure to land once the app is going away.
  Own(engine().applicationQuitting.Subscribe([this] {
    if (DatabaseManager::IsInstance()) SyncDatasForce();
  }));
  if (DatabaseManager::IsInstance()) {
    PlayerDataClient& client = DatabaseManager::Instance().client();
    Own(client.saveFailed.Subscribe([this](const backend::BackendResult& r) { WhenSaveFailed(r); }));
    Own(client.allSaved.Subscribe([this] { WhenAllSaved(); }));
  }
  // A delayed write must not wait out a scene change or a pause: the app may not come back.
  Own(engine().applicationPaused.Subscribe([](bool paused) {
    if (paused && DatabaseManager::IsInstance()) DelayedServerSync::Instance().FlushAll();
  }));
  Own(engine().scenes().sceneLoaded.Subscribe([](engine::Scene&) {
    if (DatabaseManager::IsInstance()) DelayedServerSync::Instance().FlushAll();
  }));
}

void SaveManager::WhenSaveFailed(const backend::BackendResult& result) {
  // Before the saves start, the loads' own popups speak for their failed writes.
  if (!started_ || failureShown_) return;
  failureShown_ = true;
  engine::Log::Warning("Save failed ({} {}); the progress is kept and sent again at the next save",
                       result.GetStatusCode(), result.GetMessage());
  DatabaseManager::Instance().ShowConfirm(std::string(CommonString::Notice), kSaveFailed, {});
}

void SaveManager::WhenAllSaved() {
  if (!failureShown_) return;
  failureShown_ = false;
  engine::Log::Info("The progress an earlier save could not store is saved");
  DatabaseManager::Instance().PostSystemMessage(kSavedAgain);
}

void SaveManager::StartAutoSave() {
  if (started_) return;
  started_ = true;
  StartRoutine(AutoSaveRoutine(this));
  StartRoutine(VersionCheckRoutine(this));
  StartRoutine(TokenRefreshRoutine(this));
}

engine::Routine SaveManager::AutoSaveRoutine(SaveManager* self) {
  while (true) {
    self->SyncDatasInQueue();
    co_await engine::Wait(self->updateDelay);
  }
}

engine::Routine SaveManager::VersionCheckRoutine(SaveManager* self) {
  while (true) {
    co_await engine::Wait(self->versionCheckDelay);
    self->CheckClientVersion();
  }
}

engine::Routine SaveManager::TokenRefreshRoutine(SaveManager* self) {
  while (true) {
    co_await engine::Wait(self->tockenRefreshDelay);
    DatabaseManager::Instance().client().RenewTokenAsync([](const backend::BackendResult& r) {
      engine::Log::Info("{}", r.IsSuccess() ? "토큰 갱신 성공" : "토큰 갱신 실패");
    });
  }
}

void SaveManager::SyncDatasInQueue() {
  DatabaseManager& db = DatabaseManager::Instance();
  db.client().ResendUnsaved();
  db.goodsTable.SyncAllData();
  db.userInfoTable.AutoUpdateRoutine();
  // Experience gained since the last level-up would otherwise only reach the server at the
  // next level-up or death.
  db.growthTable.UpData(GrowthTable::Exp, false);
  CollectionManager::Instance().SyncToServer();
}

bool SaveManager::ForceSaveCooling() const {
  return forceSaveReadyAt_ >= 0 && time().unscaledTime() < forceSaveReadyAt_;
}

bool SaveManager::RequestForceSave() {
  if (ForceSaveCooling()) return false;
  forceSaveReadyAt_ = time().unscaledTime() + forceSaveCooldown;
  if (DatabaseManager::IsInstance()) {
    DelayedServerSync::Instance().FlushAll();
    SyncDatasInQueue();
  }
  return true;
}

bool SaveManager::SyncDatasForce() {
  DatabaseManager& db = DatabaseManager::Instance();
  db.client().ResendUnsavedNow();
  // Pending upgrades first, so the goods written next never show a price paid for nothing.
  DelayedServerSync::Instance().FlushAll(true);
  const bool goods = db.goodsTable.SyncAllDataForce().IsSuccess();
  const bool exp = db.client()
                       .Update(db.growthTable.tableName(), db.growthTable.Indate,
                               db.growthTable.CurrentValues({GrowthTable::Exp}).ToJson())
                       .IsSuccess();
  // The day's kills since the last periodic save would otherwise be lost with the app.
  const bool kills = db.client()
                         .Update(db.userInfoTable.tableName(), db.userInfoTable.Indate,
                                 db.userInfoTable.CurrentValues({UserInfoTable::dailyEnemyKillCount}).ToJson())
                         .IsSuccess();
  CollectionManager::Instance().SyncToServerForce();
  // A failed collection write is in the unsaved set with the others.
  if (!goods || !exp || !kills || !db.client().unsaved().Empty()) {
    engine::Log::Warning("강제저장 실패");
    return false;
  }
  engine::Log::Info("강제저장 성공");
  return true;
}

void SaveManager::CheckClientVersion() {
  DatabaseManager::Instance().client().QueueGetLatestVersion(
      [this, alive = lifetime()](const backend::BackendResult& r) {
        if (alive.expired() || !r.IsSuccess()) return;
        auto published = PackedText::ParseNumber(r.GetJson()["version"].AsString());
        if (!published || appVersion_ >= *published) return;
        SyncDatasForce();
        DatabaseManager::Instance().ShowVersionUpPopup(kVersionUpText);
      });
}

}  // namespace mageborn
