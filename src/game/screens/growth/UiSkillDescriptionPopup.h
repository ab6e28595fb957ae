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
  engine::Ref<engine::Image> skillIcon;
  engine::Ref<engine::Image> skillFrame;  // the grade's frame behind the icon
  engine::Ref<engine::Text> skillName;
  engine::Ref<engine::Text> skillDesc;
  engine::Ref<engine::Text> skillAbility;
  engine::Ref<engine::Button> levelUpButton;
  engine::Ref<engine::Text> levelupButtonDescription;
  engine::Ref<engine::Button> awakeButton;
  engine::Ref<engine::Text> awakeButtonDescription;
  engine::Ref<engine::Text> awakeText;
  engine::Ref<engine::Text> awakeDescription;
  engine::Ref<engine::Text> levelDescription;
  WeaponView* weaponView = nullptr;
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
