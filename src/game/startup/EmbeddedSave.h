#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "game/startup/GameBackend.h"

namespace mageborn {

// The offline game's save: the embedded back-end on its database file in the data folder, with
// rolling backups beside it. When the file cannot be trusted it is never opened for writing;
// the player chooses between quitting and starting over from the newest good backup (or a new
// account), the damaged files kept aside under a dated name.
class EmbeddedSave {
 public:
  struct Fault {
    bool damaged = false;  // false: the file could not be opened for another reason
    std::string file;      // the file at fault (the database, or its WAL or journal)
    std::string reason;
    // What starting over would start from; empty for a new account.
    std::optional<backend::SqliteBackups::Entry> backup;
  };

  EmbeddedSave(std::filesystem::path databaseFile, GameBackend::EmbeddedOptions options);
  ~EmbeddedSave();

  // Opens the back-end; false with fault() set when it could not.
  bool Open();
  const std::optional<Fault>& fault() const { return fault_; }
  GameBackend* backend() { return backend_.get(); }
  const std::filesystem::path& databaseFile() const { return databaseFile_; }

  // After a damaged fault: renames the damaged files aside, puts a copy of the newest good
  // backup in place (none: a new account) and opens again. False, with fault() describing the
  // new trouble, when that fails.
  bool SetAsideAndStartOver();
  // Where the damaged database went; empty until SetAsideAndStartOver moved it.
  const std::filesystem::path& setAsideAs() const { return setAsideAs_; }
  // The backup the save started over from; empty for a new account.
  const std::optional<backend::SqliteBackups::Entry>& restoredFrom() const { return restoredFrom_; }

  // The rolling backups the game keeps of its save.
  static backend::SqliteBackups::Policy DefaultBackups();

 private:
  std::filesystem::path databaseFile_;
  GameBackend::EmbeddedOptions options_;
  std::unique_ptr<GameBackend> backend_;
  std::optional<Fault> fault_;
  std::filesystem::path setAsideAs_;
  std::optional<backend::SqliteBackups::Entry> restoredFrom_;
};

}  // namespace mageborn
