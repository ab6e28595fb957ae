/*
 * Builds a small dark panel with one label and keeps the label on the player's daily kill count.
 * Build creates the nodes and hands the label to the component; Start then subscribes to the user
 * table.
 */
#include "game/battle/hud/EnemyKillCountIndicator.h"

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DatabaseManager.h"

namespace mageborn {

void EnemyKillCountIndicator::Start() {
  Own(DatabaseManager::Instance()
          .userInfoTable.GetTableData(UserInfoTable::dailyEnemyKillCount)
          ->Subscribe([this](float kills) {
            // The count is stored as a float; without the cast, 12 kills would read "12.000000".
            if (killText != nullptr) killText->text = "오늘 처치 : " + std::to_string(static_cast<int64_t>(kills));
          }));
}

EnemyKillCountIndicator& EnemyKillCountIndicator::Build(engine::Transform& parent) {
  engine::GameObject& root = engine::UiStyle::Node(parent, "EnemyKillCountIndicator");
  auto& rect = engine::UiStyle::RectOf(root);
  // HudLayout has a slot under this node's name, so its Apply replaces this anchor, position and
  // size on the canvas.
  rect.anchorMin = rect.anchorMax = {1, 1};
  rect.pivot = {1, 1};
  rect.anchoredPosition = {-16, -118};
  rect.sizeDelta = {220, 40};
  auto& back = root.AddComponent<engine::Image>();
  back.color = engine::Color{0.05f, 0.04f, 0.08f, 0.7f};
  back.cornerRadius = 12;
  back.raycastTarget = false;
  engine::Text& label = engine::UiStyle::Label(root.transform(), "Text", "", 20);
  engine::UiStyle::RectOf(label.gameObject()).Stretch(10, 0, 10, 0);
  label.outline = 1;
  return root.AddComponent<EnemyKillCountIndicator>(label);
}

}  // namespace mageborn
