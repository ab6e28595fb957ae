#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "game/framework/SingletonComponent.h"

namespace mageborn::backend {
class BackendResult;
}

namespace mageborn {

// The periodic save, the client version re-check, the login-token renewal and the quit save.
// Lives on a surviving object; its routines run until the app ends.
class SaveManager : public SingletonComponent<SaveManager> {
 public:
  // The app's own version, compared as an integer with the published one.
  explicit SaveManager(int appVersion = 0) : appVersion_(appVersion) {}

  const double updateDelay = 180;
  const double versionCheckDelay = 300;
  const double tockenRefreshDelay = 43200;

  // Starts the three routines; called once when start-up has loaded the user record.
  void StartAutoSave();
  bool autoSaveStarted() const { return started_; }
  // The periodic save: first whatever an earlier save could not store, then goods, the day
  // test with the kill count, experience and the collection, all through the send queue.
  void SyncDatasInQueue();
  // The quit save: the same values as synchronous writes. True when everything was stored.
  bool SyncDatasForce();

  // Shown once when a save fails, until a later save stores everything again.
  static constexpr const char* kSaveFailed =
      "저장에 실패했습니다.\n저장 공간이나 폴더 권한, 네트워크를 확인해 주세요.\n<size=22>진행 상황은 그대로이며 다음 저장 때 다시 저장합니다.</size>";
  // The player's force save from the settings: everything queued goes out now, at most once a
  // minute. The wait lives here, so closing and opening the settings does not shorten it.
  static constexpr double forceSaveCooldown = 60;
  static constexpr const char* kForceSaveCooling = "강제 저장은 1분에 한번만 가능합니다.";
  // False while the cooldown runs (nothing is sent).
  bool RequestForceSave();
  bool ForceSaveCooling() const;
  static constexpr const char* kSavedAgain = "저장되었습니다.";
  void CheckClientVersion();

 protected:
  void Awake() override;

 private:
  static engine::Routine AutoSaveRoutine(SaveManager* self);
  static engine::Routine VersionCheckRoutine(SaveManager* self);
  static engine::Routine TokenRefreshRoutine(SaveManager* self);

  void WhenSaveFailed(const backend::BackendResult& result);
  void WhenAllSaved();

  int appVersion_;
  bool started_ = false;
  bool failureShown_ = false;
  double forceSaveReadyAt_ = -1;
};

}  // namespace mageborn
