#pragma once

#include <functional>
#include <string>

namespace mageborn::platform {

// The phone's game-services sign-in, reduced to what the game uses: authenticate the local user,
// then read an account id (its e-mail) and a secret that only this device holds.
class GameServicesSignIn {
 public:
  virtual ~GameServicesSignIn() = default;
  virtual bool IsAuthenticated() const = 0;
  // Calls back on the caller's thread with success or failure.
  virtual void Authenticate(std::function<void(bool success)> done) = 0;
  virtual std::string GetEmail() const = 0;
  // The password for the back-end account. Never shown or logged.
  virtual std::string GetSecret() const = 0;
};

}  // namespace mageborn::platform
