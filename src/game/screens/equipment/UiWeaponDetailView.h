#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/reactive/Signal.h"
#include "game/screens/equipment/GachaDraw.h"

namespace mageborn {

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

class UiSkillDescriptionPopup;
class WeaponView;
struct SkillTableData;

// The chosen item: its card beside the next one, its effects now and at the maximum, and the
// level-up, upgrade and equip actions.
class UiWeaponDetailView : public engine::Component {
 public:
  static constexpr const char* upgradeText = "업그레이드";
  static constexpr const char* maxLevelText = "최대레벨";

  // What a view shows and works with; the worn item's strip has no actions, compare or links.
  struct Parts {
    WeaponView* currentCompareView = nullptr;
    WeaponView* nextCompareView = nullptr;
    engine::GameObject* arrowObject = nullptr;
    engine::Text* nameText = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* compareAmount1 = nullptr;
    engine::Text* compareAmount2 = nullptr;
    engine::Button* upgradeButton = nullptr;
    engine::Text* upgradeButtonText = nullptr;
    engine::Button* levelUpButton = nullptr;
    engine::Text* levelUpPrice = nullptr;
    engine::Button* equipButton = nullptr;
    engine::Text* equipDescription = nullptr;
    engine::Text* weaponAbilityDescription = nullptr;
    engine::Text* ownedAbilityDescription = nullptr;
    engine::Button* skillInfoButton = nullptr;
    UiWeaponDetailView* weaponDetailViewSub = nullptr;
    UiSkillDescriptionPopup* skillDescriptionPopup = nullptr;
  };

  explicit UiWeaponDetailView(const Parts& parts);

  const WeaponData* weaponData = nullptr;
  const MagicBookData* magicBookData = nullptr;
  WeaponView* const currentCompareView;
  WeaponView* const nextCompareView;
  engine::GameObject* const arrowObject;
  engine::Text* const nameText;
  engine::Text* const levelText;
  engine::Text* const compareAmount1;
  engine::Text* const compareAmount2;
  engine::Button* const upgradeButton;
  engine::Text* const upgradeButtonText;
  engine::Button* const levelUpButton;
  engine::Text* const levelUpPrice;
  engine::Button* const equipButton;
  engine::Text* const equipDescription;
  engine::Text* const weaponAbilityDescription;
  // Set: the owned effects go here and `weaponAbilityDescription` keeps the equip effects.
  engine::Text* const ownedAbilityDescription;
  // The item worn of the same kind, shown beside the chosen one; none in the sub view itself.
  UiWeaponDetailView* const weaponDetailViewSub;
  engine::Button* const skillInfoButton;
  UiSkillDescriptionPopup* const skillDescriptionPopup;
  // After any action, so the list shows what changed.
  engine::Signal<> changed;

  void Initialize(const WeaponData* weapon, const MagicBookData* magicBook);
  void Refresh();
  void OnClickLevelUpButton();
  void OnClickUpgradeButton();
  void OnClickEquipButton();
  void OnclickSkillButton();
  void ShowSubDetailView();
  void SetSkillButton();
  std::string AbilityDescription() const { return EquipEffectText() + OwnedEffectText(); }
  std::string EquipEffectText() const;
  std::string OwnedEffectText() const;
  // The first skill the shown weapon awakens, or null (magic books awaken none).
  const SkillTableData* AwakeSkill() const;

  // `worn` is the strip beside it, `skillPopup` shows the awakened skill.
  static UiWeaponDetailView& Build(engine::Transform& parent, UiWeaponDetailView& worn,
                                   UiSkillDescriptionPopup& skillPopup);
  // The worn item's strip: card, name, level and both effect lists, no actions.
  static UiWeaponDetailView& BuildSub(engine::Transform& parent, engine::Vec2 size);

 protected:
  void Start() override;
  void OnEnable() override { Refresh(); }
};

}  // namespace mageborn
