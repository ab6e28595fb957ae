#include "game/screens/social/UiTopRankerView.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiStyle.h"

namespace mageborn {

UiTopRankerCell* UiTopRankerView::Cell(int index) const {
  if (index < 0 || index >= static_cast<int>(rankerCellList.size())) return nullptr;
  return rankerCellList[index];
}

void UiTopRankerView::DisableAllCell() {
  for (UiTopRankerCell* cell : rankerCellList) cell->gameObject().SetActive(false);
}

UiTopRankerView& UiTopRankerView::Build(engine::Transform& parent, engine::Vec2 size) {
  using engine::UiStyle;
  engine::GameObject& root = UiStyle::Node(parent, "UiTopRankerView");
  UiStyle::RectOf(root).sizeDelta = size;
  const float step = UiTopRankerCell::Width + 8;
  // x offset and drop of each rank's cell.
  const engine::Vec2 places[] = {{0, 0}, {-step, -40}, {step, -40}};
  std::vector<UiTopRankerCell*> cells;
  for (int rank = 1; rank <= 3; ++rank) {
    UiTopRankerCell& cell = UiTopRankerCell::Build(root.transform(), rank);
    UiStyle::RectOf(cell.gameObject())
        .Place({0.5f, 1}, places[rank - 1], {UiTopRankerCell::Width, UiTopRankerCell::Height});
    cells.push_back(&cell);
  }
  return root.AddComponent<UiTopRankerView>(std::move(cells));
}

}  // namespace mageborn
