#include "game/screens/shell/UiBonusRoulletRedDot.h"

#include "game/data/player/DatabaseManager.h"

namespace mageborn {

void UiBonusRoulletRedDot::Subscribe() {
  Show(false);
  if (!DatabaseManager::IsInstance()) return;
  auto* coins = DatabaseManager::Instance().goodsTable.GetTableData(GoodsTable::BonusSpinKey);
  if (coins == nullptr) return;
  // Whole coins only: a fraction left over does not buy a spin.
  Own(coins->Subscribe([this](float value) { Show(static_cast<int>(value) > 0); }));
}

}  // namespace mageborn
