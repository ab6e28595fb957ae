#pragma once

#include <filesystem>

namespace mageborn::platform {

// One game per data folder: an advisory lock on a file in it. The operating system drops the
// lock when the process ends, however it ends, so a crash never locks the player out.
class DataFolderLock {
 public:
  // Tries once, without waiting.
  explicit DataFolderLock(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // False when another process holds the lock (or the lock file cannot be opened).
  bool held() const { return fd_ >= 0; }
  // True when the lock was refused because another process holds it.
  bool heldElsewhere() const { return heldElsewhere_; }

  static constexpr const char* kFileName = "mageborn.lock";

 private:
  int fd_ = -1;
  bool heldElsewhere_ = false;
};

}  // namespace mageborn::platform
