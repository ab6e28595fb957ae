#pragma once

namespace mageborn {

class BattleObjectManager;

// What a fight draws and plays, made and read while the map loads instead of on the first
// attack, kill or level-up: pooled copies of every skill's effects and of the kill, level-up,
// jump and dash effects; the pictures and fonts of everything pooled (monsters, numbers, drops,
// effects) and of the player; the sounds of skills, hits, jumps and potions.
class FightPreload {
 public:
  static void Run(BattleObjectManager& pools);
};

}  // namespace mageborn
