/*
 * Chooses the per-user data folder and creates it, and the named files in it, for the owner alone.
 * Prepare works from the folder to each file and its companions, and stops at the first folder or
 * file it cannot create.
 */
#include "app/UserDataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace mageborn {

namespace fs = std::filesystem;

fs::path UserDataFolder::DefaultPath() {
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') return fs::path(xdg) / "mageborn";
  const char* home = std::getenv("HOME");
  return fs::path(home != nullptr ? home : ".") / ".local" / "share" / "mageborn";
}

bool UserDataFolder::Prepare(const fs::path& dir, const std::vector<std::string>& files, std::string& error) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir)) {
    error = "cannot create the data folder " + dir.string() + ": " + (ec ? ec.message() : "not a folder");
    return false;
  }
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
  for (const auto& name : files) {
    // The open below does not truncate, so an existing database keeps its contents.
    const fs::path file = dir / name;
    // Made here, with its mode, so SQLite opens a private file and gives its companions the same.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
      error = "cannot create " + file.string() + ": " + std::strerror(errno);
      return false;
    }
    ::close(fd);
    // The mode given to open counts only for a file it creates, so modes are set again here for
    // those left by earlier runs.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
      const fs::path f = file.string() + suffix;
      if (fs::exists(f, ec))
        fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
    }
  }
  return true;
}

}  // namespace mageborn
