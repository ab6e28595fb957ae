/*
 * Fetches the signed-in account's record and announces the outcome. LoadUserNickName sends the
 * request, and its answer comes back through WhenUserInfoLoaded, which either reports a missing
 * nickname and stops or stores the name and finishes start-up. The load can run twice: a new
 * player's first pass ends at whenNickNameMissing, and the nickname board calls it again once the
 * name is made.
 */
#include "game/startup/PlayerData.h"

#include "backend/client/BackendClient.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/player/SaveManager.h"
#include "game/startup/PreSceneStartButton.h"
#include "game/startup/PushManager.h"

namespace mageborn {

void PlayerData::LoadUserNickName() {
  if (client == nullptr) {
    engine::Log::Error("User info load Failed");
    return;
  }
  engine::Ref<PlayerData> self(this);
  client->GetUserInfoAsync([self](const backend::BackendResult& result) {
    if (self) self->WhenUserInfoLoaded(result);
  });
}

void PlayerData::WhenUserInfoLoaded(const backend::BackendResult& result) {
  if (!result.IsSuccess()) {
    engine::Log::Error("User info load Failed");
    return;
  }
  const backend::JsonValue row = result.GetJson()["row"];
  // Stored ahead of the nickname check, so the row id is known even for an account that has no
  // name yet.
  if (row.Has("inDate")) Indate = row["inDate"].AsString();
  if (!row.Has("nickname") || row["nickname"].IsNull()) {
    whenNickNameMissing.Emit();
    return;
  }
  NickName = row["nickname"].AsString();
  WhenUserInfoLoadComplete();
}

void PlayerData::WhenUserInfoLoadComplete() {
  // Set before whenLoaded is emitted, so a listener that asks userInfoLoaded() already gets true.
  loaded_ = true;
  if (PreSceneStartButton::IsInstance()) PreSceneStartButton::Instance().SetInteractive();
  whenLoaded.Emit();
  if (SaveManager::IsInstance() && !SaveManager::Instance().autoSaveStarted()) SaveManager::Instance().StartAutoSave();
  if (PushManager::IsInstance()) PushManager::Instance().Initialize();
}

}  // namespace mageborn
