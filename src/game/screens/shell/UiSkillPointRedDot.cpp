/*
 * Shows the dot while the SkillPoint value is above zero and hides it at zero or below.
 */
#include "game/screens/shell/UiSkillPointRedDot.h"

#include "game/data/player/DatabaseManager.h"

namespace mageborn {

void UiSkillPointRedDot::Subscribe() {
  Own(DatabaseManager::Instance().statusTable.GetTableData(StatusTable::SkillPoint)->Subscribe([this](int points) {
    Show(points > 0);
  }));
}

}  // namespace mageborn
