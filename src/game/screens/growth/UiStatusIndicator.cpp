#include "game/screens/growth/UiStatusIndicator.h"

#include "engine/ui/Text.h"
#include "game/data/player/DatabaseManager.h"

namespace mageborn {

void UiStatusIndicator::Start() {
  if (auto* cell = DatabaseManager::Instance().statusTable.GetTableData(statusKey)) {
    Own(cell->Subscribe([this](int value) {
      if (text) text->text = prefix + std::to_string(value);
    }));
  }
}

}  // namespace mageborn
