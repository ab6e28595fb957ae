#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace mageborn {

// The player's own folder: the embedded database and the sign-in identity. It holds what a
// login would, so it is private to the user: the folder 0700, its files 0600.
class UserDataFolder {
 public:
  // $XDG_DATA_HOME/mageborn, else ~/.local/share/mageborn.
  static std::filesystem::path DefaultPath();

  // Creates `dir` (and missing parents) and makes it 0700; creates each of `files` inside it
  // empty if missing and makes them 0600, with their SQLite companions (-wal, -shm, -journal)
  // where those exist. Folders and files made looser by an older version are tightened too.
  // False with `error` set when the folder cannot be made.
  static bool Prepare(const std::filesystem::path& dir, const std::vector<std::string>& files, std::string& error);
};

}  // namespace mageborn
