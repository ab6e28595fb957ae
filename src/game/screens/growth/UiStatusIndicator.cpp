/*
 * Looks up one status entry by its key at start and rewrites the label as prefix plus number for
 * each value it reports; with no such entry the label stays as built.
 */
#include "game/screens/growth/UiStatusIndicator.h"

#include <utility>

#include "engine/ui/Text.h"
#include "game/data/player/DatabaseManager.h"

namespace mageborn {

UiStatusIndicator::UiStatusIndicator(engine::Text& text, std::string statusKey, std::string prefix)
    : text_(&text), statusKey_(std::move(statusKey)), prefix_(std::move(prefix)) {}

void UiStatusIndicator::Start() {
  if (auto* cell = DatabaseManager::Instance().statusTable.GetTableData(statusKey_)) {
    Own(cell->Subscribe([this](int value) {
      if (text_) text_->text = prefix_ + std::to_string(value);
    }));
  }
}

}  // namespace mageborn
