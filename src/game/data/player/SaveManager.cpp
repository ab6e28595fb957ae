#include "game/data/player/SaveManager.h"

#include "backend/client/BackendClient.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/player/CollectionManager.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/player/PackedText.h"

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
  db.goodsTable.SyncAllData();
  db.userInfoTable.AutoUpdateRoutine();
  // Experience gained since the last level-up would otherwise only reach the server at the
  // next level-up or death.
  db.growthTable.UpData(GrowthTable::Exp, false);
  CollectionManager::Instance().SyncToServer();
}

void SaveManager::SyncDatasForce() {
  DatabaseManager& db = DatabaseManager::Instance();
  db.goodsTable.SyncAllDataForce();
  db.client().Update(db.growthTable.tableName(), db.growthTable.Indate,
                     db.growthTable.CurrentValues({GrowthTable::Exp}).ToJson());
  // The day's kills since the last periodic save would otherwise be lost with the app.
  db.client().Update(db.userInfoTable.tableName(), db.userInfoTable.Indate,
                     db.userInfoTable.CurrentValues({UserInfoTable::dailyEnemyKillCount}).ToJson());
  CollectionManager::Instance().SyncToServerForce();
  engine::Log::Info("강제저장 성공");
}

void SaveManager::CheckClientVersion() {
  DatabaseManager::Instance().client().QueueGetLatestVersion([this, alive = lifetime()](const backend::BackendResult& r) {
    if (alive.expired() || !r.IsSuccess()) return;
    auto published = PackedText::ParseNumber(r.GetJson()["version"].AsString());
    if (!published || appVersion_ >= *published) return;
    SyncDatasForce();
    DatabaseManager::Instance().ShowVersionUpPopup(kVersionUpText);
  });
}

}  // namespace mageborn
