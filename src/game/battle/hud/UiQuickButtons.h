#pragma once

#include <array>
#include <functional>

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

  UiQuickButtons() : SingletonComponent(false) {}

  std::array<engine::Text*, 3> remainText{};
  engine::GameObject* selectPopup = nullptr;
  // Told each time the chooser opens (the shell's guide explains it the first time).
  std::function<void()> whenSelectPopupShown;
  std::array<engine::Text*, 3> selectText{};
  engine::Image* currentSelectPotionIcon = nullptr;
  std::array<const char*, 3> potionIcons = {"images/icon/goods/potion_small_red", "images/icon/goods/potion_large_red",
                                            "images/icon/goods/potion_purple"};
  engine::Text* currentSelectPotionDescription = nullptr;
  engine::Image* potionCoolTimeMask = nullptr;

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
