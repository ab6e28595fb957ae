#include "game/battle/hud/HudLayout.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace mageborn {

namespace {

using engine::Vec2;

// Everything but the controls stays in the top band (above the portals' tops). Top left: level,
// HP, MP; under them the log and its expand button. Top centre: the stage label with its
// arrows, the monster count, the kill count and the goods. Top right: the main menu grid, the
// stage board button in its free cell. Bottom: the move pad left, the jump, skills, potion and
// auto right, the reaction button between them and the tutorial's task beside it over the
// skills, the experience bar along the edge.
constexpr std::array kSlots{
    HudLayout::Slot{"UiLevelIndicator", {0, 1}, {16, -14}, {84, 84}},
    HudLayout::Slot{"HpBar", {0, 1}, {112, -18}, {272, 34}},
    HudLayout::Slot{"MpBar", {0, 1}, {112, -58}, {272, 34}},
    HudLayout::Slot{"SystemMessage", {0, 1}, {176, -104}, {300, 42}},
    HudLayout::Slot{"SystemMessageExpand", {0, 1}, {80, -104}, {88, 88}},
    HudLayout::Slot{"UiStageNameIndicater", {0.5f, 1}, {0, -12}, {300, 64}},
    HudLayout::Slot{"RemainEnemyView", {0.5f, 1}, {0, -84}, {240, 52}},
    HudLayout::Slot{"UiSystemMessage", {0.5f, 1}, {0, -232}, {640, 56}, false, true},
    HudLayout::Slot{"EnemyKillCountIndicator", {0.5f, 1}, {0, -142}, {240, 38}},
    HudLayout::Slot{"UiGoodsStrip", {0.5f, 1}, {30, -184}, {370, 38}},
    HudLayout::Slot{"UiMainMenu", {1, 1}, {-8, -16}, {370, 182}, false, true},
    HudLayout::Slot{"QuickMoveOpenButton", {1, 1}, {-8, -110}, {88, 88}},
    HudLayout::Slot{"UiExpGauge", {0.5f, 0}, {0, 0}, {0, 26}, true},
    HudLayout::Slot{"MovePad", {0, 0}, {36, 36}, {264, 264}},
    HudLayout::Slot{"JumpButton", {1, 0}, {-36, 36}, {150, 150}},
    HudLayout::Slot{"SkillSlots", {1, 0}, {-206, 36}, {496, 112}},
    HudLayout::Slot{"PotionButton", {1, 0}, {-206, 170}, {112, 112}},
    HudLayout::Slot{"PotionChoose", {1, 0}, {-330, 170}, {112, 112}},
    HudLayout::Slot{"AutoEffect", {1, 0}, {-28, 192}, {166, 116}, false, true},
    HudLayout::Slot{"AutoButton", {1, 0}, {-36, 200}, {150, 100}},
    HudLayout::Slot{"ReactionButton", {0, 0}, {336, 150}, {200, 96}},
    HudLayout::Slot{"UiTutorialPanel", {0, 0}, {544, 158}, {286, 140}},
};

}  // namespace

namespace {
constexpr std::string_view kPopups[] = {"UiQuickMoveBoard", "PotionSelectPopup"};
}  // namespace

void HudLayout::RaisePopups(engine::Transform& canvas) {
  for (std::string_view name : kPopups) {
    if (engine::Transform* popup = canvas.Find(name)) popup->SetAsLastSibling();
  }
}

bool HudLayout::IsPopup(std::string_view name) {
  return std::find(std::begin(kPopups), std::end(kPopups), name) != std::end(kPopups);
}

std::span<const HudLayout::Slot> HudLayout::Slots() { return kSlots; }

const HudLayout::Slot* HudLayout::Find(std::string_view name) {
  for (const Slot& slot : kSlots) {
    if (slot.name == name) return &slot;
  }
  return nullptr;
}

engine::Rect HudLayout::RectOf(const Slot& slot) {
  const float w = slot.stretchWidth ? kCanvasWidth : slot.size.x;
  const float x = slot.anchor.x * kCanvasWidth + slot.position.x - slot.anchor.x * w;
  const float y = slot.anchor.y * kCanvasHeight + slot.position.y - slot.anchor.y * slot.size.y;
  return {x, y, w, slot.size.y};
}

namespace {

// A holder that fills the canvas exactly: its children sit in canvas space too.
bool FillsParent(const engine::RectTransform& rect) {
  return rect.anchorMin.x == 0 && rect.anchorMin.y == 0 && rect.anchorMax.x == 1 && rect.anchorMax.y == 1 &&
         rect.sizeDelta.x == 0 && rect.sizeDelta.y == 0 && rect.anchoredPosition.x == 0 && rect.anchoredPosition.y == 0;
}

}  // namespace

void HudLayout::Apply(engine::Transform& canvas) {
  for (engine::Transform* child : canvas.children()) {
    engine::RectTransform* rect = engine::RectTransform::Of(child->gameObject());
    if (rect == nullptr) continue;
    const Slot* slot = Find(child->gameObject().name());
    if (slot == nullptr) {
      if (FillsParent(*rect)) Apply(*child);
      continue;
    }
    if (slot->stretchWidth) {
      rect->SetAnchors({0, slot->anchor.y}, {1, slot->anchor.y});
      rect->pivot = slot->anchor;
      rect->anchoredPosition = slot->position;
      rect->sizeDelta = {0, slot->size.y};
    } else {
      rect->Place(slot->anchor, slot->position, slot->size);
    }
  }
}

}  // namespace mageborn
