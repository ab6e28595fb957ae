/*
 * Fills the daily pass page with one cell per sheet row and keeps today's kill count beside the
 * list. Build lays out the page and adds the component; Start then makes the cells through
 * Initialize and subscribes the count label. The title label is handed in from outside the page,
 * so OnEnable writes the page's name into it at each showing.
 */
#include "game/screens/missions/UiDailyPassSystem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/screens/missions/UiDailyPassCell.h"
#include "game/screens/shell/UiManagerDescription.h"

namespace mageborn {

void UiDailyPassSystem::Start() {
  Initialize();
  if (DatabaseManager::IsInstance()) {
    if (auto* kills = DatabaseManager::Instance().userInfoTable.GetTableData(UserInfoTable::dailyEnemyKillCount)) {
      // The count is a float, which std::to_string would print as "41.000000", so it is cut to a
      // whole number first.
      Own(kills->Subscribe([this](float value) {
        if (killCountText)
          killCountText->text = "오늘 처치 : " + std::to_string(static_cast<long long>(std::trunc(value)));
      }));
    }
  }
  // Null: the guide lives on the field's shell; boards opened without it (tests) show none.
  if (UiManagerDescription* guide = UiManagerDescription::InstanceOrNull())
    guide->SetManagerDescription(ManagerDescriptionType::dailyPassDescription);
}

void UiDailyPassSystem::OnEnable() {
  if (passTitle) passTitle->text = Title;
}

// Can be run again: cells already made are reused, and only the missing ones are built.
void UiDailyPassSystem::Initialize() {
  if (!TableManager::IsInstance()) return;
  const auto& rows = TableManager::Instance().DailyPass().dataArray;
  while (uiPassCellContainer.size() < rows.size()) uiPassCellContainer.push_back(&UiDailyPassCell::Build(*cellParent));
  for (size_t i = 0; i < uiPassCellContainer.size(); ++i) {
    UiDailyPassCell& cell = *uiPassCellContainer[i];
    // Surplus cells are hidden, not destroyed: with 12 cells and 10 rows the last two go inactive
    // and keep their place for later.
    cell.gameObject().SetActive(i < rows.size());
    if (i < rows.size()) cell.Initialize(PassInfo::From(rows[i]));
  }
  // 1 is the top end of the scroll range, so the list opens at its first step.
  cellList->SetVerticalNormalizedPosition(1);
}

UiDailyPassSystem::UiDailyPassSystem(engine::Text& passTitle, engine::Text& killCountText, engine::ScrollRect& cellList)
    : passTitle(&passTitle),
      killCountText(&killCountText),
      cellParent(&cellList.content->gameObject().transform()),
      cellList(&cellList) {}

UiDailyPassSystem& UiDailyPassSystem::Build(engine::Transform& page, engine::Text& title, engine::Vec2 size) {
  using engine::UiStyle;
  constexpr float kSide = 220;
  engine::Text& kills = UiStyle::Label(page, "KillCount", "", 24, engine::TextAlignH::Center, true);
  UiStyle::RectOf(kills.gameObject()).Place({0, 1}, {0, -8}, {kSide, 56});
  kills.color = UiStyle::kGold;
  kills.bestFit = true;
  kills.bestFitMin = 14;
  engine::Text& hint = UiStyle::Label(page, "Hint", "매일 자정에\n초기화됩니다", 18);
  UiStyle::RectOf(hint.gameObject()).Place({0, 1}, {0, -70}, {kSide, 60});

  // The list takes what the side column and a gap of 20 leave: a page 900 wide gives 900 - 220 -
  // 20 = 660.
  const engine::Vec2 listSize{size.x - kSide - 20, size.y};
  engine::ScrollRect& list = UiStyle::ScrollList(page, "DailyPassList", listSize, 8);
  UiStyle::RectOf(list.gameObject()).Place({1, 1}, {0, 0}, listSize);
  // Added to the page object itself, so that showing the page is what runs OnEnable.
  auto& pass = page.gameObject().AddComponent<UiDailyPassSystem>(title, kills, list);
  ButtonSoundPlayer::AttachAll(pass.transform());
  return pass;
}

}  // namespace mageborn
