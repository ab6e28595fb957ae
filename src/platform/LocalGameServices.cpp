/*
 * Gives the player a local account: a made-up e-mail and a random secret, stored as JSON and
 * reused at later sign-ins. Authenticate does the work through LoadOrCreate and calls back before
 * it returns; until it succeeds, the e-mail and secret are not to be relied on.
 */
#include "platform/LocalGameServices.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace mageborn::platform {

namespace fs = std::filesystem;
using engine::Log;

namespace {
// Returns two digits per byte: 8 bytes need a buffer of 17, and dropping sodium's closing zero
// leaves 16.
std::string RandomHex(size_t bytes) {
  std::string raw(bytes, '\0');
  randombytes_buf(raw.data(), raw.size());
  std::string hex(bytes * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
  hex.pop_back();
  return hex;
}

// Writes and syncs a temporary file, then renames it over the target, so a failed or short write
// leaves the previous file as it was.
bool WritePrivateFile(const fs::path& path, const std::string& text) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  fs::path temp = path;
  temp += ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (ok) fs::rename(temp, path, ec);
  return ok && !ec;
}
}  // namespace

fs::path LocalGameServices::DefaultPath() {
  // A variable that is set but empty counts as unset. Without HOME the path starts at the current
  // directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return fs::path(xdg) / "mageborn" / "identity.json";
  }
  const char* home = std::getenv("HOME");
  return fs::path(home != nullptr ? home : ".") / ".local" / "share" / "mageborn" / "identity.json";
}

LocalGameServices::LocalGameServices(fs::path identityFile) : file_(std::move(identityFile)) {}

bool LocalGameServices::LoadOrCreate() {
  if (sodium_init() < 0) return false;
  std::error_code ec;
  if (fs::exists(file_, ec)) {
    std::ifstream in(file_);
    std::stringstream buffer;
    buffer << in.rdbuf();
    auto json = nlohmann::json::parse(buffer.str(), nullptr, false);
    // A new secret has 64 hex digits; anything under 32 characters is rejected and the whole
    // identity is replaced, which means a different account.
    if (json.is_object() && json.value("email", "").size() > 0 && json.value("secret", "").size() >= 32) {
      email_ = json["email"].get<std::string>();
      secret_ = json["secret"].get<std::string>();
      return true;
    }
    Log::Warning("sign-in identity file {} is unreadable; a new identity is made", file_.string());
  }
  email_ = "player-" + RandomHex(8) + "@mageborn.local";
  secret_ = RandomHex(32);
  nlohmann::json json{{"email", email_}, {"secret", secret_}};
  if (!WritePrivateFile(file_, json.dump())) {
    Log::Error("could not store the sign-in identity at {}", file_.string());
    return false;
  }
  return true;
}

void LocalGameServices::Authenticate(std::function<void(bool success)> done) {
  authenticated_ = LoadOrCreate();
  if (done) done(authenticated_);
}

}  // namespace mageborn::platform
