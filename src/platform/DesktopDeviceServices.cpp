#include "platform/DesktopDeviceServices.h"

#include <sodium.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "platform/LocalGameServices.h"

extern char** environ;

namespace mageborn::platform {

using engine::Log;

DesktopDeviceServices::DesktopDeviceServices(std::vector<std::string> argv, std::filesystem::path tokenFile)
    : argv_(std::move(argv)),
      tokenFile_(tokenFile.empty() ? LocalGameServices::DefaultPath().parent_path() / "push-token"
                                   : std::move(tokenFile)) {}

void DesktopDeviceServices::CheckPushAvailability(std::function<void(bool, const std::string&)> done) {
  // A desktop has no push client; a stable per-device token lets operators see registrations.
  std::string token;
  if (std::ifstream in(tokenFile_); in) std::getline(in, token);
  if (token.size() != 32 && sodium_init() >= 0) {
    unsigned char raw[16];
    randombytes_buf(raw, sizeof raw);
    char hex[33];
    sodium_bin2hex(hex, sizeof hex, raw, sizeof raw);
    token = hex;
    std::error_code ec;
    std::filesystem::create_directories(tokenFile_.parent_path(), ec);
    std::ofstream(tokenFile_) << token << '\n';
  }
  if (done) done(!token.empty(), token);
}

void DesktopDeviceServices::RequestReview(std::function<void(const std::string&)> done) {
  // There is no store here to review in: say so, so the player is not left wondering.
  if (done) done("no store on this platform");
}

bool DesktopDeviceServices::IsOpenableUrl(const std::string& url) {
  const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  if (!scheme || url.size() > 2048) return false;
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return false;  // no spaces or control characters
  }
  return true;
}

bool DesktopDeviceServices::OpenUrl(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning("refused to open an address that is not http(s)");
    return false;
  }
  // Spawned directly, never through a shell, so the address cannot become a command.
  std::string program = "xdg-open";
  char* args[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, args, environ) != 0) {
    Log::Warning("could not open {}", url);
    return false;
  }
  // The opener hands the address to the browser and exits; wait for it so it is not left a zombie.
  std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
  return true;
}

void DesktopDeviceServices::RestartApplication() {
  if (argv_.empty()) return;
  std::vector<char*> args;
  for (auto& a : argv_) args.push_back(a.data());
  args.push_back(nullptr);
  ::execv("/proc/self/exe", args.data());
  Log::Error("restart failed; please start the game again");
}

}  // namespace mageborn::platform
