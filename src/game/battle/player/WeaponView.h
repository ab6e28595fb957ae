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
  struct Parts {
    engine::Text& gradeText;
    engine::Text& subGradeText;
    engine::Text& levelText;
    engine::Text& amountText;
    engine::Image& icon;
    engine::Image& frame;
    engine::Image& shine;  // the glint over the card, stronger for a higher grade
  };

  explicit WeaponView(const Parts& parts);

  engine::Text* const gradeText;
  engine::Text* const subGradeText;
  engine::Text* const levelText;
  engine::Text* const amountText;
  engine::Image* const icon;
  engine::Image* const frame;
  engine::Image* const shine;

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
