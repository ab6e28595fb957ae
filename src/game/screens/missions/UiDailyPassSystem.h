#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class ScrollRect;
class Text;
}  // namespace engine

class UiDailyPassCell;

// The daily pass: a step for each number of monsters killed today, cleared every new day.
class UiDailyPassSystem : public engine::Component {
 public:
  static constexpr const char* Title = "일일패스";

  // `passTitle` is the board's title the page names when shown; the steps are made into
  // `cellList`.
  UiDailyPassSystem(engine::Text& passTitle, engine::Text& killCountText, engine::ScrollRect& cellList);

  const engine::Ref<engine::Text> passTitle;
  const engine::Ref<engine::Text> killCountText;
  engine::Transform* const cellParent;
  engine::ScrollRect* const cellList;
  std::vector<UiDailyPassCell*> uiPassCellContainer;

  void Initialize();

  static UiDailyPassSystem& Build(engine::Transform& page, engine::Text& title, engine::Vec2 size);

 protected:
  void Start() override;
  void OnEnable() override;
};

}  // namespace mageborn
