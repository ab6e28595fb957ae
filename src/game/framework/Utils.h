#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/framework/GameTypes.h"

namespace mageborn {

// A uniform float in [min, max], both ends possible (the engine's float range rule).
using RandomFloatRange = std::function<float(float min, float max)>;

class Utils {
 public:
  // Weighted pick: r = sum × u with u in [0, 1]; walks the weights in order and returns the first
  // index whose weight exceeds what is left of r. Ties fall to the lower index, weight 0 is never
  // picked, and a draw that reaches the total (or an all-zero or empty list) falls back to 0.
  static int GetRandomIdx(const std::vector<float>& weights, const RandomFloatRange& random);

  // The same walk with the unit draw u given, for callers that already hold one.
  static int GetWeightedIdx(const std::vector<float>& weights, float u);

  // Korean large-number text: units 만, 억, 조, 경, 해, 자, 양 and at most the two most
  // significant four-digit groups ("1억2345만" for 123456789). Values under 0.5 give "".
  // Past the last unit (10^32 and more) every leading digit is kept before "양".
  static std::string ConvertBigFloat(float value);
  // A number with `places` decimals ("1.50"), and in its shortest form ("1.5", "1e+06").
  static std::string FixedText(double value, int places);
  static std::string PlainText(double value);

  // In-place Fisher-Yates drawing from `random`: with the game's seeded source, a seed gives
  // the same order every run.
  template <typename T>
  static void Shuffle(std::vector<T>& list, const RandomFloatRange& random);

  static bool IsSet(int value, int flag) { return (value & flag) == flag; }
  static bool IsCostumeItem(Item_Type t) { return t >= Item_Type::costume0 && t <= Item_Type::costume3; }
  static bool IsPetItem(Item_Type t) { return t >= Item_Type::pet0 && t <= Item_Type::pet3; }
  static bool IsGoodsItem(Item_Type t) {
    return t == Item_Type::Gold || t == Item_Type::BlueStone || t == Item_Type::MagicStone || t == Item_Type::Ticket;
  }
  static bool IsStatusItem(Item_Type t) { return t == Item_Type::Memory; }
  static bool IsPercentStat(StatusType s) {
    return s != StatusType::MoveSpeed && s != StatusType::DamBalance && s != StatusType::IntAdd &&
           s != StatusType::Hp && s != StatusType::Mp;
  }

  static std::string ListToString(const std::vector<std::string>& list);
  static std::vector<std::string> StringToList(const std::string& text);
};

template <typename T>
void Utils::Shuffle(std::vector<T>& list, const RandomFloatRange& random) {
  for (size_t n = list.size(); n > 1; --n) {
    // The range's top end is possible too; it counts as the last place.
    const size_t j = std::min(n - 1, static_cast<size_t>(random(0.0f, static_cast<float>(n))));
    std::swap(list[j], list[n - 1]);
  }
}

}  // namespace mageborn
