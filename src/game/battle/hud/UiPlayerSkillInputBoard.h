#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/reactive/Observable.h"
#include "engine/reactive/Subscription.h"
#include "game/framework/SingletonComponent.h"

namespace mageborn {

namespace engine {
class Image;
}

// The four skill slots: each shows its skill's icon, filled radially as the cooldown runs out.
class UiPlayerSkillInputBoard : public SingletonComponent<UiPlayerSkillInputBoard> {
 public:
  // Auto-hunt's mode, read only: slot presses are refused while it runs.
  // skillIcons: the slots' icons, in slot order.
  UiPlayerSkillInputBoard(const engine::Observable<bool>& autoMode, const std::array<engine::Image*, 4>& skillIcons)
      : SingletonComponent(false), skillIcons(skillIcons), autoMode_(autoMode) {}

  const std::array<engine::Image*, 4> skillIcons;
  static constexpr const char* emptySprite = "images/ui/skill_slot";
  std::vector<int> slots;

  void OnClickSkillSlot(int slot);
  void ShowList(const std::vector<int>& list);

 protected:
  void Start() override;
  void Update() override;

 private:
  const engine::Observable<bool>& autoMode_;
  engine::SubscriptionBag coolSubscriptions_;
};

}  // namespace mageborn
