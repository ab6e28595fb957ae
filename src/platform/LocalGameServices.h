#pragma once

#include <filesystem>
#include <string>

#include "platform/GameServicesSignIn.h"

namespace mageborn::platform {

// Desktop stand-in: a local identity created at the first sign-in and kept in a file readable
// only by the user. The e-mail names the account; the random secret is its password, so knowing
// the e-mail is not enough to sign in as the player.
class LocalGameServices : public GameServicesSignIn {
 public:
  explicit LocalGameServices(std::filesystem::path identityFile = DefaultPath());

  // $XDG_DATA_HOME/mageborn/identity.json, or ~/.local/share/mageborn/identity.json.
  static std::filesystem::path DefaultPath();

  bool IsAuthenticated() const override { return authenticated_; }
  void Authenticate(std::function<void(bool success)> done) override;
  std::string GetEmail() const override { return email_; }
  std::string GetSecret() const override { return secret_; }

 private:
  bool LoadOrCreate();

  std::filesystem::path file_;
  std::string email_;
  std::string secret_;
  bool authenticated_ = false;
};

}  // namespace mageborn::platform
