#pragma once

#include <array>

#include "engine/reactive/Signal.h"
#include "game/framework/SingletonComponent.h"

namespace mageborn {

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// The potion button: manual use with a 3-second cooldown, the kind chooser, and automatic use
// below the chosen HP threshold in the normal field.
class UiQuickButtons : public SingletonComponent<UiQuickButtons> {
 public:
  static constexpr const char* potionSound = "Potion";

  static constexpr std::array<const char*, 3> potionIcons = {
      "images/icon/goods/potion_small_red", "images/icon/goods/potion_large_red", "images/icon/goods/potion_purple"};

  // Every widget may be absent: a field built for a test has the potions without the button.
  struct Parts {
    engine::Image* currentSelectPotionIcon;
    engine::Text* currentSelectPotionDescription;  // the chosen kind's count
    engine::Image* potionCoolTimeMask;
    engine::GameObject* selectPopup;          // the kind chooser
    std::array<engine::Text*, 3> remainText;  // the chooser's counts, by kind
    std::array<engine::Text*, 3> selectText;  // its buttons' labels
  };

  explicit UiQuickButtons(const Parts& parts = {})
      : SingletonComponent(false),
        remainText(parts.remainText),
        selectPopup(parts.selectPopup),
        selectText(parts.selectText),
        currentSelectPotionIcon(parts.currentSelectPotionIcon),
        currentSelectPotionDescription(parts.currentSelectPotionDescription),
        potionCoolTimeMask(parts.potionCoolTimeMask) {}

  const std::array<engine::Text*, 3> remainText;
  engine::GameObject* const selectPopup;
  // Each time the chooser opens (the shell's guide explains it the first time).
  engine::Signal<> selectPopupShown;
  const std::array<engine::Text*, 3> selectText;
  engine::Image* const currentSelectPotionIcon;
  engine::Text* const currentSelectPotionDescription;
  engine::Image* const potionCoolTimeMask;

  void UsePotion(bool showAlarmText);
  void OnClickSelect(int kind);
  void ShowSelectPopup();
  void AutoPotion();
  bool coolTimeRunning() const { return cooling_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Refresh();
  engine::Routine CoolTimeRoutine();
  bool cooling_ = false;
};

}  // namespace mageborn
