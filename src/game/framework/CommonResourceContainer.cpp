/*
 * Resolves item and skill icons to resource paths. Weapon and magic-book icons are picked by
 * position from a sorted folder listing, which is cached in one shared state together with the
 * roots it came from. Skill icons skip the listing and take their name from the skill sheet, so
 * they need an installed TableManager when asked for by id.
 */
#include "game/framework/CommonResourceContainer.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/data/sheets/SkillTableData.h"
#include "game/data/sheets/TableManager.h"

namespace mageborn {

namespace {

// An empty optional means the folder was not read yet, while an empty list means it was read and
// held no picture.
struct Caches {
  const engine::Resources* resources = nullptr;
  std::optional<std::vector<std::string>> weapons;
  std::optional<std::vector<std::string>> magicBooks;
};
Caches& State() {
  static Caches caches;
  return caches;
}

// The whole name must be a number: "12" gives 12 and "007" gives 7, while "12a", an empty name or
// a value too large for the type gives nothing.
std::optional<long long> NameNumber(const std::string& name) {
  long long value = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
  if (ec != std::errc() || end != name.data() + name.size()) return std::nullopt;
  return value;
}

// Every picture directly under `folder` in any root, a name found in an earlier root hiding the
// same name in later ones; numbered names in number order, any others after them by name.
std::vector<std::string> LoadFolder(const std::string& folder) {
  std::vector<std::string> names;
  std::set<std::string> seen;
  if (const engine::Resources* resources = State().resources) {
    for (const auto& root : resources->roots()) {
      std::error_code ec;
      // With the error code, a root that lacks this folder yields no entries instead of throwing,
      // so the search goes on to the next root.
      for (const auto& entry : std::filesystem::directory_iterator(root / folder, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
        std::string stem = entry.path().stem().string();
        if (seen.insert(stem).second) names.push_back(std::move(stem));
      }
    }
  }
  // Comparing as numbers puts "2" before "10"; as text "10" would come first and shift every index
  // after it.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    auto na = NameNumber(a), nb = NameNumber(b);
    if (na && nb) return *na < *nb;
    if (na || nb) return na.has_value();
    return a < b;
  });
  // The folder is added only after sorting, since the comparison needs bare names: "Weapon/2"
  // would not read as a number.
  for (auto& n : names) n = folder + "/" + n;
  return names;
}

const std::vector<std::string>& Cached(std::optional<std::vector<std::string>>& cache, const char* folder) {
  // An empty result is kept as well, so a list requested before SetResources stays empty until
  // other resources are set.
  if (!cache) cache = LoadFolder(folder);
  return *cache;
}

// The logged text reads "Weapon icon 4 is not exist" / "MagicBook icon 4 is not exist".
std::optional<std::string> Pick(const std::vector<std::string>& sprites, int idx, const char* kind) {
  // The index is a position in the sorted list, not the number in the name: with pictures 1, 2 and
  // 3, index 0 gives picture 1.
  if (idx < 0 || static_cast<std::size_t>(idx) >= sprites.size()) {
    engine::Log::Error("{} icon {} is not exist", kind, idx);
    return std::nullopt;
  }
  return sprites[static_cast<std::size_t>(idx)];
}

}  // namespace

void CommonResourceContainer::SetResources(const engine::Resources* resources) {
  Caches& state = State();
  if (state.resources == resources) return;
  // Both lists are dropped together with the old pointer, because their names were found in the
  // old roots; the next request reads the folders again.
  state = Caches{resources, std::nullopt, std::nullopt};
}

const std::vector<std::string>& CommonResourceContainer::weaponSprites() { return Cached(State().weapons, "Weapon"); }
const std::vector<std::string>& CommonResourceContainer::magicBookSprites() {
  return Cached(State().magicBooks, "MagicBook");
}

std::optional<std::string> CommonResourceContainer::GetWeaponSprite(int idx) {
  return Pick(weaponSprites(), idx, "Weapon");
}

std::optional<std::string> CommonResourceContainer::GetMagicBookSprite(int idx) {
  return Pick(magicBookSprites(), idx, "MagicBook");
}

std::optional<std::string> CommonResourceContainer::GetSkillIconSprite(int skillId) {
  // Instance() throws when nothing is installed, so this is asked first. Missing tables and an
  // unknown id both give nothing, without the error that Pick logs.
  if (!TableManager::IsInstance()) return std::nullopt;
  const SkillTableData* row = TableManager::Instance().SkillData().Find(skillId);
  if (row == nullptr) return std::nullopt;
  return GetSkillIconSprite(*row);
}

std::string CommonResourceContainer::GetSkillIconSprite(const SkillTableData& row) {
  return "SkillIcon/" + row.skillicon;
}

}  // namespace mageborn
