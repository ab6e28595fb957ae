#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace mageborn::engine {

// Stored key/value preferences in a JSON file. Save replaces the file atomically; a corrupt file
// is reported, kept aside as "<name>.corrupt" and replaced by defaults.
class Preferences {
 public:
  explicit Preferences(std::filesystem::path file);
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  // $XDG_CONFIG_HOME/mageborn/preferences.json, or ~/.config/mageborn/preferences.json.
  static std::filesystem::path DefaultPath();

  bool HasKey(const std::string& key) const;
  int GetInt(const std::string& key, int fallback = 0) const;
  float GetFloat(const std::string& key, float fallback = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& fallback = {}) const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Returns false (and logs) when the file could not be written; the values stay in memory.
  bool Save();
  const std::filesystem::path& path() const { return path_; }
  bool loadedFromCorruptFile() const { return recoveredFromCorrupt_; }

 private:
  struct Values;
  std::filesystem::path path_;
  std::unique_ptr<Values> values_;
  bool dirty_ = false;
  bool recoveredFromCorrupt_ = false;
};

}  // namespace mageborn::engine
