#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mageborn::engine {
class Resources;
}

namespace mageborn {

struct SkillTableData;

// Item and skill icons found by resource path. The weapon and magic-book lists are read from
// their folders on first use and kept for the run.
class CommonResourceContainer {
 public:
  // The asset roots to look in (earlier roots win, as for every resource). Set once at start.
  static void SetResources(const engine::Resources* resources);

  // The idx-th picture of "Weapon/", ordered by the names read as numbers; logs and gives
  // nothing past the end.
  static std::optional<std::string> GetWeaponSprite(int idx);
  // The same over "MagicBook/".
  static std::optional<std::string> GetMagicBookSprite(int idx);
  // "SkillIcon/" followed by the skill row's `skillicon`; nothing for an unknown skill.
  static std::optional<std::string> GetSkillIconSprite(int skillId);
  static std::string GetSkillIconSprite(const SkillTableData& row);

  static const std::vector<std::string>& weaponSprites();
  static const std::vector<std::string>& magicBookSprites();
};

}  // namespace mageborn
