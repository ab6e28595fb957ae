#pragma once

#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "game/framework/SingletonComponent.h"
#include "game/screens/social/UiTopRankerCell.h"

namespace mageborn {

// The three leader cells of the open board: second, first and third side by side, the first
// raised in the middle.
class UiTopRankerView : public SingletonComponent<UiTopRankerView> {
 public:
  explicit UiTopRankerView(std::vector<UiTopRankerCell*> rankerCellList)
      : SingletonComponent(false), rankerCellList(std::move(rankerCellList)) {}

  const std::vector<UiTopRankerCell*> rankerCellList;  // by rank: [0] is the first

  // Pictures read each frame while the first answer is awaited.
  static constexpr int PicturesPerFrame = 6;

  UiTopRankerCell* Cell(int index) const;
  void DisableAllCell();
  // True once everything a leader may show has been read.
  bool prefetched() const { return prefetched_; }

  static UiTopRankerView& Build(engine::Transform& parent, engine::Vec2 size);

 protected:
  void OnEnable() override;

 private:
  // Reads what any leader may show (the cells' fonts, every costume and pet with its pictures,
  // every weapon and magic book) a little each frame, so the frame that shows the leaders of an
  // answer only draws them.
  static engine::Routine Prefetch(UiTopRankerView* self);
  bool prefetched_ = false;
};

}  // namespace mageborn
