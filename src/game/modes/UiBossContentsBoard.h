#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/modes/BossContentsEntry.h"

namespace mageborn {

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

class UiRewardList;

// The raid's board: one card per boss with its lock, the way in for a ticket and the sweep with
// its count of 1, 10 or 30.
class UiBossContentsBoard : public engine::Component {
 public:
  static constexpr const char* Title = "보스전";
  static constexpr int SweepCounts[] = {1, 10, 30};

  struct Card {
    int bossId = 0;
    engine::GameObject* lockObject = nullptr;
    engine::Button* enterButton = nullptr;
    engine::Button* clearButton = nullptr;
    std::vector<engine::Button*> countButtons;
    int instantOpenAmount = 1;
  };

  struct Parts {
    engine::GameObject& rootObject;
    std::vector<Card> cards;
    engine::GameObject& clearBoard;  // what a sweep paid, over the board
    UiRewardList& clearRewards;
  };

  explicit UiBossContentsBoard(Parts parts);

  engine::GameObject* const rootObject;
  std::vector<Card> cards;  // only the chosen sweep counts change
  engine::GameObject* const clearBoard;
  UiRewardList* const clearRewards;
  BossContentsEntry entry;

  void Open();
  void SetSweepCount(size_t card, int count);
  void OnClickEnter(size_t card);
  void OnClickSweep(size_t card);
  void ShowClearBoard(const std::vector<RewardData>& rewards);

  static UiBossContentsBoard& Build(engine::Transform& parent);

 private:
  void Lock(bool locked);
};

}  // namespace mageborn
