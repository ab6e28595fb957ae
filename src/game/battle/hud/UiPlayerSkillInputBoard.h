#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/reactive/Subscription.h"
#include "game/framework/SingletonComponent.h"

namespace mageborn {

namespace engine {
class Image;
}

// The four skill slots: each shows its skill's icon, filled radially as the cooldown runs out.
class UiPlayerSkillInputBoard : public SingletonComponent<UiPlayerSkillInputBoard> {
 public:
  UiPlayerSkillInputBoard() : SingletonComponent(false) {}

  std::array<engine::Image*, 4> skillIcons{};
  std::string emptySprite = "images/ui/skill_slot";
  std::vector<int> slots;

  void OnClickSkillSlot(int slot);
  void ShowList(const std::vector<int>& list);

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::SubscriptionBag coolSubscriptions_;
};

}  // namespace mageborn
