/*
 * Loads a JSON object once at construction, serves reads and writes from memory, and puts it back
 * on disk in Save. Setters only change memory and raise dirty_; a successful Save lowers it, and
 * the destructor saves if it is still raised. Getters return the fallback when a key is absent or
 * holds another kind of value.
 */
#include "engine/core/Preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace mageborn::engine {

// Kept out of the header so that its users need not include the JSON library. An empty object
// replaces the library's default null, on which erase would throw.
struct Preferences::Values {
  nlohmann::json json = nlohmann::json::object();
};

namespace fs = std::filesystem;

fs::path Preferences::DefaultPath() {
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg != '\0') {
    return fs::path(xdg) / "mageborn" / "preferences.json";
  }
  const char* home = std::getenv("HOME");
  return fs::path(home != nullptr ? home : ".") / ".config" / "mageborn" / "preferences.json";
}

Preferences::Preferences(fs::path file) : path_(std::move(file)), values_(std::make_unique<Values>()) {
  std::error_code ec;
  // A missing file is an ordinary first start, so it gives no warning.
  if (!fs::exists(path_, ec)) return;
  std::ifstream in(path_, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  // With exceptions off, bad input yields a discarded value that is not an object. Valid JSON of
  // another shape, such as an array, also ends up in the corrupt branch.
  auto parsed = nlohmann::json::parse(buffer.str(), nullptr, /*allow_exceptions=*/false);
  if (parsed.is_object()) {
    values_->json = std::move(parsed);
    return;
  }
  Log::Warning("preferences file {} is corrupt; starting from defaults", path_.string());
  fs::path aside = path_;
  aside += ".corrupt";
  fs::rename(path_, aside, ec);
  recoveredFromCorrupt_ = true;
}

Preferences::~Preferences() {
  if (dirty_) Save();
}

bool Preferences::HasKey(const std::string& key) const { return values_->json.contains(key); }

int Preferences::GetInt(const std::string& key, int fallback) const {
  auto it = values_->json.find(key);
  if (it == values_->json.end() || !it->is_number()) return fallback;
  // Fractions are cut towards zero, so a stored 2.9 reads as 2.
  return it->is_number_integer() ? it->get<int>() : static_cast<int>(it->get<double>());
}

float Preferences::GetFloat(const std::string& key, float fallback) const {
  auto it = values_->json.find(key);
  return (it == values_->json.end() || !it->is_number()) ? fallback : it->get<float>();
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_->json.find(key);
  return (it == values_->json.end() || !it->is_string()) ? fallback : it->get<std::string>();
}

void Preferences::SetInt(const std::string& key, int value) {
  values_->json[key] = value;
  dirty_ = true;
}
void Preferences::SetFloat(const std::string& key, float value) {
  values_->json[key] = value;
  dirty_ = true;
}
void Preferences::SetString(const std::string& key, const std::string& value) {
  values_->json[key] = value;
  dirty_ = true;
}
// Erasing an absent key changes nothing and so causes no save.
void Preferences::DeleteKey(const std::string& key) { dirty_ |= values_->json.erase(key) > 0; }
void Preferences::DeleteAll() {
  values_->json = nlohmann::json::object();
  dirty_ = true;
}

bool Preferences::Save() {
  std::error_code ec;
  fs::create_directories(path_.parent_path(), ec);
  // The temporary file sits in the same directory, so the rename stays on one filesystem and can
  // replace the old file in one step.
  fs::path temp = path_;
  temp += ".tmp";
  const std::string text = values_->json.dump(2);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  bool ok = fd >= 0;
  if (ok) {
    size_t written = 0;
    // A write may take fewer bytes than asked, so the loop continues from where the last one
    // stopped.
    while (ok && written < text.size()) {
      ssize_t n = ::write(fd, text.data() + written, text.size() - written);
      ok = n > 0;
      if (ok) written += static_cast<size_t>(n);
    }
    // Flushed before the rename, so the final name does not come to stand for data that has not
    // reached the disk.
    ok = ok && ::fsync(fd) == 0;
    // The close comes first in the expression so that it runs even after a failed write.
    ok = (::close(fd) == 0) && ok;
  }
  if (ok) {
    fs::rename(temp, path_, ec);
    ok = !ec;
  }
  if (!ok) {
    Log::Error("could not save preferences to {}", path_.string());
    // The old preferences file is left as it was, and dirty_ stays raised so that a later Save or
    // the destructor tries again.
    fs::remove(temp, ec);
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace mageborn::engine
