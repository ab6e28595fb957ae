/*
 * Shows the player's level in a round badge at the top left. Start subscribes to the level in the
 * status table and the callback writes it as text; Build makes the badge and passes its number
 * label to the component.
 */
#include "game/battle/hud/UiLevelIndicator.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DatabaseManager.h"

namespace mageborn {

void UiLevelIndicator::Start() {
  Own(DatabaseManager::Instance().statusTable.GetTableData(StatusTable::Level)->Subscribe([this](int level) {
    if (levelText != nullptr) levelText->text = std::to_string(level);
  }));
}

UiLevelIndicator& UiLevelIndicator::Build(engine::Transform& parent) {
  engine::GameObject& root = engine::UiStyle::Node(parent, "UiLevelIndicator");
  auto& rect = engine::UiStyle::RectOf(root);
  // Anchor and pivot are both the top left corner, so the offset reads as 16 in and 14 down.
  rect.anchorMin = rect.anchorMax = {0, 1};
  rect.pivot = {0, 1};
  rect.anchoredPosition = {16, -14};
  rect.sizeDelta = {84, 84};
  auto& badge = root.AddComponent<engine::Image>();
  badge.color = engine::Color{0.09f, 0.07f, 0.13f, 0.92f};
  // Half of the 84 side, which turns the square into a circle.
  badge.cornerRadius = 42;
  badge.frameColor = engine::UiStyle::kGold;
  badge.frameWidth = 3;
  badge.raycastTarget = false;
  engine::Text& caption =
      engine::UiStyle::Label(root.transform(), "Caption", "LV", 16, engine::TextAlignH::Center, true);
  auto& captionRect = engine::UiStyle::RectOf(caption.gameObject());
  captionRect.Stretch(0, 48, 0, 6);
  caption.color = engine::UiStyle::kGold;
  // The "1" is a placeholder until the subscription delivers a level.
  engine::Text& level = engine::UiStyle::Label(root.transform(), "Level", "1", 30, engine::TextAlignH::Center, true);
  engine::UiStyle::RectOf(level.gameObject()).Stretch(0, 8, 0, 26);
  level.outline = 2;
  return root.AddComponent<UiLevelIndicator>(level);
}

}  // namespace mageborn
