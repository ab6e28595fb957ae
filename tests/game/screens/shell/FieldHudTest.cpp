#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/battle/hud/HudLayout.h"
#include "game/battle/hud/UiQuickButtons.h"
#include "game/battle/player/PlayerMoveController.h"
#include "game/battle/world/Portal.h"
#include "game/framework/SystemMessage.h"
#include "game/modes/GameManager.h"
#include "tests/game/screens/shell/FieldFixture.h"

namespace mageborn {
namespace {

using engine::Rect;

struct Widget {
  std::string name;
  Rect rect;
  const engine::Transform* at;
  bool popup;  // part of an open popup
};

bool Overlap(const Rect& a, const Rect& b) {
  constexpr float kSlack = 0.5f;  // edges that touch are not an overlap
  return a.x + kSlack < b.xMax() && b.x + kSlack < a.xMax() && a.y + kSlack < b.yMax() && b.y + kSlack < a.yMax();
}

std::string Describe(const Rect& r) {
  return "(" + std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
         std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height)) + ")";
}

// The field built from the real maps as the game builds it, the shell's menu included: what of
// the HUD a player can press or that covers the field, collected from the live canvas in drawing
// order.
class HudLayoutTest : public testing::FieldFixture {
 protected:
  static void Collect(const engine::Transform& node, bool inPopup, std::vector<Widget>& out) {
    for (const engine::Transform* child : node.children()) {
      const engine::GameObject& object = child->gameObject();
      if (!object.activeInHierarchy()) continue;
      const bool popup = inPopup || object.name() == "PotionSelectPopup";
      const HudLayout::Slot* slot = HudLayout::Find(object.name());
      const bool covers = (slot != nullptr && !slot->passive) || (inPopup && object.name() == "Panel");
      if (covers || object.GetComponent<engine::Selectable>() != nullptr) {
        out.push_back({object.name(), engine::RectTransform::Of(object)->drawnRect(), child, popup});
      }
      Collect(*child, popup, out);
    }
  }

  std::vector<Widget> Widgets() {
    std::vector<Widget> out;
    engine::Canvas* canvas = scene().FindObjectOfType<engine::Canvas>();
    EXPECT_NE(canvas, nullptr);
    if (canvas != nullptr) Collect(canvas->transform(), false, out);
    return out;
  }

  // A world box in canvas space (y up, 1280x720).
  Rect OnCanvas(engine::Vec2 center, engine::Vec2 size) {
    const engine::Camera2D* camera = scene().FindObjectOfType<engine::Camera2D>();
    const engine::Vec2 a = camera->WorldToScreen({center.x - size.x / 2, center.y + size.y / 2});
    const engine::Vec2 b = camera->WorldToScreen({center.x + size.x / 2, center.y - size.y / 2});
    return {a.x, HudLayout::kCanvasHeight - b.y, b.x - a.x, b.y - a.y};
  }

  // Every fault of the layout on this screen, one line each.
  std::vector<std::string> Faults(const std::string& where) {
    std::vector<std::string> faults;
    const std::vector<Widget> widgets = Widgets();
    const Rect screen{0, 0, HudLayout::kCanvasWidth, HudLayout::kCanvasHeight};
    for (size_t i = 0; i < widgets.size(); ++i) {
      const Widget& a = widgets[i];
      if (!a.popup && (a.rect.x < -0.5f || a.rect.y < -0.5f || a.rect.xMax() > screen.xMax() + 0.5f ||
                       a.rect.yMax() > screen.yMax() + 0.5f)) {
        faults.push_back(where + ": " + a.name + " " + Describe(a.rect) + " leaves the screen");
      }
      for (size_t j = i + 1; j < widgets.size(); ++j) {
        const Widget& b = widgets[j];
        if (b.at->IsChildOf(*a.at) || !Overlap(a.rect, b.rect)) continue;
        // An open popup covers the HUD on purpose, as long as nothing of the HUD draws over it.
        if (!a.popup && b.popup) continue;
        faults.push_back(where + ": " + a.name + " " + Describe(a.rect) + " overlaps " + b.name + " " +
                         Describe(b.rect));
      }
    }
    auto uncovered = [&](const std::string& what, const Rect& r) {
      if (!Overlap(r, screen)) return;
      for (const Widget& w : widgets) {
        if (!w.popup && Overlap(w.rect, r))
          faults.push_back(where + ": " + w.name + " covers " + what + " " + Describe(r));
      }
    };
    for (const Portal* portal : scene().FindObjectsOfType<Portal>()) {
      const auto* box = portal->GetComponent<engine::BoxCollider2D>();
      uncovered("portal " + portal->gameObject().name(), OnCanvas(portal->transform().position(), box->size()));
    }
    if (const PlayerMoveController* mage = PlayerMoveController::InstanceOrNull()) {
      const engine::Vec2 feet = mage->transform().position();
      uncovered("the mage", OnCanvas({feet.x, feet.y + 0.85f}, {0.7f, 1.7f}));
    }
    return faults;
  }
};

// The first, a middle and the last map, arrived at from either side; the plain HUD, then the
// log expanded with lines in it and the potion chooser open over it.
TEST_F(HudLayoutTest, NoWidgetOverlapsAnotherOrCoversAPortalOrTheMage) {
  std::vector<std::string> faults;
  for (int map : {0, LastMap() / 2, LastMap()}) {
    for (InitPlayerPortalPosit side : {InitPlayerPortalPosit::Left, InitPlayerPortalPosit::Right}) {
      Arrive(map, side);
      const std::string where =
          "map " + std::to_string(map) + (side == InitPlayerPortalPosit::Left ? " from the left" : " from the right");
      for (const std::string& f : Faults(where)) faults.push_back(f);
      for (int i = 0; i < 5; ++i) SystemMessage::Instance().SetMessage("경험치를 얻었습니다 " + std::to_string(i));
      SystemMessage::Instance().OnClickExpandButton();
      Step();
      for (const std::string& f : Faults(where + ", log expanded")) faults.push_back(f);
      UiQuickButtons::Instance().ShowSelectPopup();
      Step();
      for (const std::string& f : Faults(where + ", chooser open")) faults.push_back(f);
    }
  }
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << all;
}

// Walked up to a side wall, the mage and the name over its head stay whole on the screen: the
// view reaches past the wall rather than stopping at the map's edge.
TEST_F(HudLayoutTest, TheMageAgainstASideWallStaysWholeOnScreen) {
  for (int map : {0, LastMap() / 2, LastMap()}) {
    Arrive(map, InitPlayerPortalPosit::Left);
    PlayerMoveController* mage = PlayerMoveController::InstanceOrNull();
    ASSERT_NE(mage, nullptr);
    for (const char* wall : {"LeftWall", "RightWall"}) {
      const engine::GameObject* object = scene().Find(wall);
      ASSERT_NE(object, nullptr) << wall;
      const auto* box = object->GetComponent<engine::BoxCollider2D>();
      const float face =
          object->transform().position().x + (std::string(wall) == "LeftWall" ? 1 : -1) * box->size().x / 2;
      const float x = face + (std::string(wall) == "LeftWall" ? 0.45f : -0.45f);
      mage->transform().SetPosition({x, mage->transform().position().y});
      Step(120);
      const engine::Vec2 feet = mage->transform().position();
      // The body and the name (about a unit wide) above it.
      const Rect r = OnCanvas({feet.x, feet.y + 1.25f}, {1.2f, 2.5f});
      EXPECT_TRUE(r.x >= 0 && r.xMax() <= HudLayout::kCanvasWidth)
          << "map " << map << ", against the " << wall << ": the mage at " << Describe(r) << " leaves the screen";
    }
  }
}

// The check itself sees a fault: a widget moved onto another is reported.
TEST_F(HudLayoutTest, AWidgetMovedOntoAnotherIsReported) {
  Arrive(0, InitPlayerPortalPosit::Left);
  engine::Canvas* canvas = scene().FindObjectOfType<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  engine::Transform* chooser = canvas->transform().Find("PotionChoose");
  ASSERT_NE(chooser, nullptr);
  engine::RectTransform::Of(chooser->gameObject())->anchoredPosition = {-206, 170};  // onto the potion button
  const std::vector<std::string> faults = Faults("moved");
  ASSERT_FALSE(faults.empty());
  EXPECT_NE(faults.front().find("PotionChoose"), std::string::npos) << faults.front();
}

}  // namespace
}  // namespace mageborn
