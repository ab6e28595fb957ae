#pragma once

#include <string>

#include "engine/reactive/Signal.h"
#include "game/framework/SingletonComponent.h"

namespace mageborn::backend {
class BackendClient;
class BackendResult;
}  // namespace mageborn::backend

namespace mageborn {

// The signed-in player's account record: nickname and account row id. Loading it is the last
// step of start-up; its completion enables the start button and starts the background services.
class PlayerData : public SingletonComponent<PlayerData> {
 public:
  std::string NickName;
  std::string Indate;
  // The account has no nickname yet: the start scene shows its nickname board.
  engine::Signal<> whenNickNameMissing;
  // The record is loaded and the start button enabled: the services above start-up begin
  // here (the chat joins).
  engine::Signal<> whenLoaded;
  backend::BackendClient* const client;

  explicit PlayerData(backend::BackendClient* client = nullptr) : client(client) {}

  // Asks for the account record outside the send queue; the answer arrives in a later frame.
  void LoadUserNickName();
  bool userInfoLoaded() const { return loaded_; }

 private:
  void WhenUserInfoLoaded(const backend::BackendResult& result);
  void WhenUserInfoLoadComplete();
  bool loaded_ = false;
};

}  // namespace mageborn
