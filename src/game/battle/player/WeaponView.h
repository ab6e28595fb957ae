#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reactive/Subscription.h"

namespace mageborn {

namespace engine {
class Image;
class Text;
}  // namespace engine
struct WeaponData;
struct MagicBookData;

// The item card of the equipment, draw and skill screens: one weapon or one magic book with
// its grade, sub-grade, icon, level and copies held. Grade names, colours and frames come from
// the shared interface lists.
class WeaponView : public engine::Component {
 public:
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

 protected:
  // The owned item outlives the card: its signals must not reach a destroyed one.
  void OnDestroy() override { itemSubscriptions_.Clear(); }

 private:
  engine::SubscriptionBag itemSubscriptions_;
};

}  // namespace mageborn
