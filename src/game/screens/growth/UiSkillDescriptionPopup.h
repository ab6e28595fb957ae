#pragma once

#include "engine/core/Component.h"
#include "engine/reactive/Subscription.h"

namespace mageborn {

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

struct SkillTableData;
class WeaponView;

// A skill's details over the skill list: what it does and at what level, and the two ways to
// grow it, the level-up (one skill point each) and the awakening (weapon copies; the first one
// learns the skill).
class UiSkillDescriptionPopup : public engine::Component {
 public:
  struct Parts {
    engine::Image& skillIcon;
    engine::Image& skillFrame;  // the grade's frame behind the icon
    engine::Text& skillName;
    engine::Text& skillDesc;
    engine::Text& skillAbility;
    engine::Button& levelUpButton;
    engine::Text* levelupButtonDescription;  // the buttons' labels
    engine::Button& awakeButton;
    engine::Text* awakeButtonDescription;
    engine::Text& awakeText;
    engine::Text& awakeDescription;
    engine::Text& levelDescription;
    WeaponView& weaponView;  // the weapon whose copies awaken the skill
  };

  explicit UiSkillDescriptionPopup(const Parts& parts);

  const engine::Ref<engine::Image> skillIcon;
  const engine::Ref<engine::Image> skillFrame;
  const engine::Ref<engine::Text> skillName;
  const engine::Ref<engine::Text> skillDesc;
  const engine::Ref<engine::Text> skillAbility;
  const engine::Ref<engine::Button> levelUpButton;
  const engine::Ref<engine::Text> levelupButtonDescription;
  const engine::Ref<engine::Button> awakeButton;
  const engine::Ref<engine::Text> awakeButtonDescription;
  const engine::Ref<engine::Text> awakeText;
  const engine::Ref<engine::Text> awakeDescription;
  const engine::Ref<engine::Text> levelDescription;
  WeaponView* const weaponView;
  const SkillTableData* row = nullptr;

  void Initialize(const SkillTableData& data);
  void OnClickSkillUpgradeButton();
  void OnClickAwakeButton();
  void Close();

  // "데미지 : 120.0% -> 125.0%\n쿨타임 : ..." for the skill at its current level.
  static std::string DetailsText(const SkillTableData& data);

  static UiSkillDescriptionPopup& Build(engine::Transform& parent);

 private:
  void RefreshLevel();
  void RefreshAwake();
  void RefreshWeaponCount();

  engine::SubscriptionBag followed_;
};

}  // namespace mageborn
