#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/framework/GameTypes.h"
#include "game/framework/SingletonComponent.h"

namespace mageborn {

// A skeleton file and the skin to show on it (costumes are skins of the one mage skeleton).
struct SkeletonAsset {
  std::string path;
  std::string skin = "default";
};

// The shared pictures the screens show: grade frames, names and colours, goods icons, costume
// thumbnails, status, loading-tip and boss icons, and the skeletons of enemies, costumes and
// pets. Sprites are resource paths; an empty list entry is never handed out.
class CommonUiContainer : public SingletonComponent<CommonUiContainer> {
 public:
  // Filled with the generated art's paths; the sheets give the counts.
  CommonUiContainer();

  std::vector<std::string> skillGradeFrame;
  std::vector<std::string> itemGradeFrame;
  std::vector<std::string> itemGradeName;
  std::vector<engine::Color> itemGradeColor;
  std::vector<std::string> costumeThumbnail;
  std::string magicStone, blueStone, gold, memory, ticket;
  std::vector<std::string> enemySkeletonAssets;
  std::vector<std::string> statusIcon;
  std::vector<std::string> loadingTipIcon;
  std::vector<std::string> bossIcon;
  std::vector<SkeletonAsset> costumeList;
  std::vector<SkeletonAsset> petCostumeList;

  const std::vector<std::string>& ItemGradeName() const { return itemGradeName; }
  // Nothing past the end (or for a negative index).
  std::optional<std::string> GetCostumeThumbnail(int idx) const;
  // The five goods and costume 1; nothing for every other kind.
  std::optional<std::string> GetItemIcon(Item_Type type) const;

  static std::string LoadingTipIconPath(int index) { return "LoadingTip/" + std::to_string(index); }
};

}  // namespace mageborn
