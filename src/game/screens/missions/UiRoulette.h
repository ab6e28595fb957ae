#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/data/sheets/BonusRouletteData.h"
#include "game/framework/GameTypes.h"
#include "game/screens/growth/UiGrowthScreen.h"

namespace mageborn {

namespace engine {
class Image;
class Text;
class Toggle;
}  // namespace engine

// The bonus roulette: eight slots of the roulette sheet in an order shuffled each time the wheel
// is made. A spin takes one coin and pays its prize before the wheel turns, so closing the screen
// mid-spin loses nothing; the wheel then turns briefly, lands on the prize's slot and names it.
// The auto toggle keeps spinning until the coins run out. A spin is refused while one runs.
class UiRoulette : public UiGrowthScreen {
 public:
  static constexpr const char* Title = "보너스";
  static constexpr const char* RoulletSpin = "RoulletSpin";
  static constexpr float SpinSeconds = 0.2f;
  static constexpr int SlotCount = 8;

  struct Parts {
    engine::GameObject& rotateObject;       // the wheel
    std::vector<engine::Image*> itemIcons;  // by slot
    std::vector<engine::Text*> itemAmounts;
    engine::Toggle& toggle;
    engine::Image& pointer;
    engine::Text& coinText;
  };

  UiRoulette(const Frame& frame, Parts parts);

  engine::GameObject* const rotateObject;
  const float spinSpeed = 100;  // degrees per frame while spinning
  const std::vector<engine::Image*> itemIcons;
  const std::vector<engine::Text*> itemAmounts;
  std::vector<BonusRouletteData> tableDataShuffled;
  engine::Toggle* const toggle;
  engine::Image* const pointer;  // lights the slot under the wheel's pointer
  engine::Text* const coinText;
  bool isAuto = false;
  engine::RoutineHandle spinRoutine;
  const float stopDelay = 0.4f;

  void WhenToggleChanged(bool isOn);
  void SpinSlot();
  void ToggleOff();
  int GetRandomIdx();
  int GetRewardType(int i) const;
  int GetRewardAmount(int i);
  // Takes a coin and pays the prize; false when the prize is of a kind the game cannot pay.
  bool RewardItem(int rewardType, int rewardAmount);
  bool Spinning() const { return spinning_; }
  // The slot the wheel's rotation puts under the pointer.
  static int SlotAt(float rotation);

  static UiRoulette& Build(engine::Transform& parent);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  static engine::Routine Spin(UiRoulette* self, int slot, Item_Type type, int amount, bool paid);
  void ShowRotation();
  bool spinning_ = false;
};

}  // namespace mageborn
