/*
 * Makes the mission list on Start, one cell per sheet row, and keeps the cells by row id. Each
 * cell then refreshes and reorders itself, so all the board does on each enable is move in front
 * of its siblings.
 */
#include "game/screens/missions/UiDailyMissionBoard.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiStyle.h"
#include "game/data/sheets/TableManager.h"
#include "game/screens/missions/UiDailyMissionCell.h"

namespace mageborn {

void UiDailyMissionBoard::Start() {
  if (!TableManager::IsInstance()) return;
  for (const DailyMissionData& row : TableManager::Instance().DailyMission().dataArray) {
    UiDailyMissionCell& cell = UiDailyMissionCell::Build(*cellParent);
    cell.Initialize(row);
    // Two rows with the same id would both be on screen, but the map would hold only the later
    // one.
    cellContainer[row.id] = &cell;
  }
}

void UiDailyMissionBoard::OnEnable() { transform().SetAsLastSibling(); }

UiDailyMissionBoard& UiDailyMissionBoard::Build(engine::Transform& parent) {
  using engine::UiStyle;
  constexpr engine::Vec2 kList{940, 536};
  const Frame frame = BuildEmptyFrame(parent, "UiDailyMissionBoard", Title, {980, 640});
  engine::ScrollRect& list = UiStyle::ScrollList(frame.panel.transform(), "MissionList", kList, 8);
  UiStyle::RectOf(list.gameObject()).Place({0, 1}, {20, -84}, kList);
  return AddScreen<UiDailyMissionBoard>(frame, list.content->gameObject().transform());
}

}  // namespace mageborn
