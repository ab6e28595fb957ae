#pragma once

#include <cstdint>

#include "game/framework/GameTypes.h"
#include "game/framework/Singleton.h"

namespace mageborn {

// Credits a reward of a few kinds straight to the player's tables: gems and magic stones to the
// goods, memory fragments to the status. Other kinds are paid by their callers' own code.
class RewardManager : public Singleton<RewardManager> {
 public:
  // True when this kind was credited (and its one column written).
  bool GetReward(Item_Type type, std::int64_t amount);
  static bool Pays(Item_Type type) {
    return type == Item_Type::BlueStone || type == Item_Type::MagicStone || type == Item_Type::Memory;
  }
};

}  // namespace mageborn
