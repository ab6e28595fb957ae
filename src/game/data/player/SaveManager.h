#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "game/framework/SingletonComponent.h"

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
  // The periodic save: goods, the day test with the kill count, experience and the collection,
  // all through the send queue.
  void SyncDatasInQueue();
  // The quit save: the same values as synchronous writes.
  void SyncDatasForce();
  void CheckClientVersion();

 protected:
  void Awake() override;

 private:
  static engine::Routine AutoSaveRoutine(SaveManager* self);
  static engine::Routine VersionCheckRoutine(SaveManager* self);
  static engine::Routine TokenRefreshRoutine(SaveManager* self);

  int appVersion_;
  bool started_ = false;
};

}  // namespace mageborn
