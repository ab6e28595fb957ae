#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reactive/Subscription.h"

namespace mageborn {

namespace engine {
class Image;
class Text;
}
struct WeaponData;
struct MagicBookData;

// The item card of the equipment, draw and skill screens: one weapon or one magic book with
// its grade, sub-grade, icon, level and copies held.
class WeaponView : public engine::Component {
 public:
  static constexpr const char* gradeNames[5] = {"저급", "일반", "레어", "유니크", "유물"};
  static constexpr engine::Color gradeColors[5] = {
      {0.75f, 0.75f, 0.75f, 1}, {0.45f, 0.85f, 0.45f, 1}, {0.35f, 0.6f, 1.f, 1}, {0.75f, 0.45f, 0.95f, 1},
      {1.f, 0.7f, 0.2f, 1}};

  engine::Text* gradeText = nullptr;
  engine::Text* subGradeText = nullptr;
  engine::Text* levelText = nullptr;
  engine::Text* amountText = nullptr;
  engine::Image* icon = nullptr;
  engine::Image* frame = nullptr;
  engine::Image* shine = nullptr;

  // Exactly one of the two is given.
  void Initialize(const WeaponData* weaponData, const MagicBookData* magicBookData);

  // A card widget under `parent`, `size` wide and high.
  static WeaponView& Build(engine::Transform& parent, engine::Vec2 size);

 private:
  engine::SubscriptionBag itemSubscriptions_;
};

}  // namespace mageborn
