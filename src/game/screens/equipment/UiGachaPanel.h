#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/screens/equipment/GachaDraw.h"

namespace mageborn {

namespace engine {
class Transform;
}  // namespace engine

class UiGachaResultView;

// The draw panel of weapons or of magic books: one button per offer, its count and its price.
class UiGachaPanel : public engine::Component {
 public:
  // The offers are the game's fixed three; the draws go through `draw`.
  UiGachaPanel(UiGachaResultView& resultView, std::unique_ptr<GachaDraw> draw);

  const std::vector<int> gachaAmount;
  const std::vector<int> gachaPrice;
  int lastGachaIdx = 0;
  UiGachaResultView* const resultView;

  void OnClickOpenButton(int idx);
  GachaDraw& draw() { return *draw_; }

  static UiGachaPanel& Build(engine::Transform& parent, GachaKind kind, UiGachaResultView& resultView);

 private:
  const std::unique_ptr<GachaDraw> draw_;
};

}  // namespace mageborn
