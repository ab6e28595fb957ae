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
  explicit UiPlayerSkillInputBoard(const engine::Observable<bool>& autoMode)
      : SingletonComponent(false), autoMode_(autoMode) {}

  std::array<engine::Image*, 4> skillIcons{};
  std::string emptySprite = "images/ui/skill_slot";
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
