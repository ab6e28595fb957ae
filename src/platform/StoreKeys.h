#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace mageborn::platform {

// The store stand-in's Ed25519 key pair. Made on first use and kept in the store's own folder:
// the secret key in a file only its owner can read (0600), the public key beside it for the
// server to be configured with. The secret key is never logged.
class StoreKeys {
 public:
  static constexpr const char* SecretFile = "store-key";
  static constexpr const char* PublicFile = "store-key.pub";

  // Nullopt with `error` when the folder or the files cannot be made or read, or a secret file
  // others may read is found (it is not used then).
  static std::optional<StoreKeys> LoadOrCreate(const std::filesystem::path& folder, std::string& error);
  static std::filesystem::path PublicKeyPath(const std::filesystem::path& folder) { return folder / PublicFile; }

  // Hex of the detached signature over `message`.
  std::string Sign(const std::string& message) const;
  // The raw 32 public key bytes.
  const std::string& PublicKey() const { return publicKey_; }

 private:
  std::string secretKey_;  // 64 raw bytes
  std::string publicKey_;
};

}  // namespace mageborn::platform
