#pragma once

#include <string_view>

namespace mageborn {

// What one stat-upgrade key is worth at a level: the fixed rule behind the "Status" columns,
// shared by the character's numbers and the server's check of raid scores.
class StatusFormula {
 public:
  // 0 for a key with no rule.
  static float ValueAt(std::string_view key, float level);
};

}  // namespace mageborn
