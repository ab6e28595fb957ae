/*
 * Opens the embedded back-end on the player's database file and turns a failed open into a fault
 * the caller can read instead of an exception. When the database reports damage, Open also records
 * the newest good backup in that fault. SetAsideAndStartOver works from this record, so it needs a
 * damaged fault left by an earlier Open; it moves the file away, restores the backup if there is
 * one, and runs Open again.
 */
#include "game/startup/EmbeddedSave.h"

#include <chrono>

#include "backend/store/Database.h"
#include "engine/core/Log.h"

namespace mageborn {

namespace {
std::int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}
}  // namespace

EmbeddedSave::EmbeddedSave(std::filesystem::path databaseFile, GameBackend::EmbeddedOptions options)
    : databaseFile_(std::move(databaseFile)), options_(std::move(options)) {
  // Replaces any URL the caller put in the options, so the service opens the same file that the
  // backup and set-aside steps work on.
  options_.databaseUrl = "sqlite://" + databaseFile_.string();
}

EmbeddedSave::~EmbeddedSave() = default;

backend::SqliteBackups::Policy EmbeddedSave::DefaultBackups() {
  backend::SqliteBackups::Policy p;
  p.keepDaily = 7;
  p.keepClose = 5;
  return p;
}

bool EmbeddedSave::Open() {
  fault_.reset();
  try {
    backend_ = GameBackend::Embedded(options_);
    return true;
  } catch (const backend::DatabaseDamaged& e) {
    Fault f;
    f.damaged = true;
    f.file = e.file();
    f.reason = e.reason();
    backend::SqliteBackups backups(databaseFile_, options_.backups.value_or(backend::SqliteBackups::Policy{}));
    f.backup = backups.NewestGood();
    fault_ = std::move(f);
    engine::Log::Error("Save file damaged, not opened: {}: {}", e.file(), e.reason());
  } catch (const std::exception& e) {
    fault_ = Fault{false, databaseFile_.string(), e.what(), std::nullopt};
    engine::Log::Error("Save file cannot be opened: {}: {}", databaseFile_.string(), e.what());
  }
  return false;
}

bool EmbeddedSave::SetAsideAndStartOver() {
  // A file that failed for a reason other than damage has to stay where it is.
  if (!fault_ || !fault_->damaged) return false;
  const std::optional<backend::SqliteBackups::Entry> backup = fault_->backup;
  try {
    setAsideAs_ = backend::SqliteBackups::SetAside(databaseFile_, NowSeconds());
    // The damaged file must be moved first, because the copy lands on the same path.
    if (backup) backend::SqliteBackups::Restore(backup->path, databaseFile_);
  } catch (const std::exception& e) {
    // This fault is not marked damaged, so calling again returns false at the check above.
    fault_ = Fault{false, databaseFile_.string(), e.what(), std::nullopt};
    engine::Log::Error("Save file could not be set aside: {}: {}", databaseFile_.string(), e.what());
    return false;
  }
  restoredFrom_ = backup;
  engine::Log::Info("Damaged save kept as {}; starting from {}", setAsideAs_.string(),
                    backup ? backup->path.string() : std::string("a new account"));
  return Open();
}

}  // namespace mageborn
