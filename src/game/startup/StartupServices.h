#pragma once

#include <functional>
#include <string>

namespace mageborn::backend {
class BackendClient;
}
namespace mageborn::platform {
class DeviceServices;
class GameServicesSignIn;
class RewardedAds;
}  // namespace mageborn::platform

namespace mageborn {

namespace engine {
class GameObject;
}
class AccountProfile;
class EmbeddedSave;

// What the app hands the start scene: the back-end client (embedded or over HTTP), the platform
// stand-ins, and the build configuration.
struct StartupServices {
  backend::BackendClient* client = nullptr;
  platform::GameServicesSignIn* signIn = nullptr;
  platform::DeviceServices* device = nullptr;
  platform::RewardedAds* ads = nullptr;
  // The offline save (null when playing against a server); a fault in it is put to the player
  // before the sign-in, and starting over sets `client`.
  EmbeddedSave* embeddedSave = nullptr;
  // Another copy of the game already plays on this data folder: this one only says so and
  // quits with status 1.
  bool anotherCopyRunning = false;
  // The app's version string; it must be a whole number to compare with the published one.
  std::string appVersion = "1";
  std::string storePageUrl = "https://mageborn.example/store";
  std::string cafePageUrl = "https://mageborn.example/cafe";
  // Adds the surviving managers of the screens above start-up (the chat) to the managers'
  // object, once, after the player data exists.
  std::function<void(engine::GameObject& managers, backend::BackendClient* client)> addManagers;
  // Whether the player owns the remove-ads product, for the ads (the store's answer); the
  // account's record alone when null.
  std::function<bool()> removeAdOwned;
  // Values put on the account after its tables load (--profile); null in a normal game.
  const AccountProfile* profile = nullptr;
  // Runs once every player table is loaded, before the run can write anything.
  std::function<void()> tablesLoaded;
  // Plays the story once a new nickname is made.
  std::function<void()> startStoryDialog;
  std::string termsPageUrl = "https://mageborn.example/terms";
};

}  // namespace mageborn
