#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "backend/client/SendQueue.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/battle/hud/HudLayout.h"
#include "game/data/player/DatabaseManager.h"
#include "game/framework/CommonUiContainer.h"
#include "game/modes/ContentsManagerBase.h"
#include "game/modes/GameManager.h"
#include "tests/game/screens/FieldShellFixture.h"

namespace mageborn::testing {

// The field scene opened in one play mode, drawn off-screen, with the loading scene an empty
// stand-in so leaving the mode can be watched.
class ModeFixture : public FieldShellFixture {
 protected:
  void Open(ContentsType type) {
    // The reward cells find their icons here, as in the game.
    if (!CommonUiContainer::IsInstance()) {
      engine().scenes().persistentScene().CreateGameObject("CommonUi").AddComponent<CommonUiContainer>();
    }
    engine().scenes().Register(GameManager::kLoadingSceneIndex, {"Loading", {[](engine::Scene&) {}}});
    GameManager::Instance().contentsType = type;
    engine().scenes().LoadScene(GameManager::kFieldSceneIndex);
    Step(2);
  }
  template <typename T>
  T& Manager() {
    auto* manager = dynamic_cast<T*>(ContentsManagerBase::InstanceOrNull());
    EXPECT_NE(manager, nullptr);
    return *manager;
  }
  // Game time in whole frames of 1/60 s.
  void Advance(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
  DatabaseManager& db() { return DatabaseManager::Instance(); }

  // Something of the fight a player must see, as a box in the world.
  struct Seen {
    std::string name;
    engine::Rect world;
  };
  static Seen Standing(std::string name, engine::Vec2 feet, engine::Vec2 size) {
    return {std::move(name), {feet.x - size.x / 2, feet.y, size.x, size.y}};
  }
  // Each of `seen` on the screen now that a widget covers or the top edge cuts, one line each.
  // Widgets: the layout's covering slots, whatever a finger can press, the mode's band and the
  // boss's bar. Off to the side is fine: the view scrolls there.
  std::vector<std::string> Covered(const std::string& where, const std::vector<Seen>& seen) {
    engine::Scene& scene = *engine().scenes().activeScene();
    std::vector<std::pair<std::string, engine::Rect>> widgets;
    std::vector<const engine::Transform*> open{&scene.FindObjectOfType<engine::Canvas>()->transform()};
    while (!open.empty()) {
      const engine::Transform* node = open.back();
      open.pop_back();
      for (const engine::Transform* child : node->children()) {
        const engine::GameObject& o = child->gameObject();
        if (!o.activeInHierarchy()) continue;
        const HudLayout::Slot* slot = HudLayout::Find(o.name());
        if ((slot != nullptr && !slot->passive) || o.GetComponent<engine::Selectable>() != nullptr ||
            o.name() == "UiContentsHud" || o.name() == "BossHpBar") {
          widgets.push_back({o.name(), engine::RectTransform::Of(o)->drawnRect()});
        }
        open.push_back(child);
      }
    }
    const engine::Camera2D* camera = scene.FindObjectOfType<engine::Camera2D>();
    std::vector<std::string> faults;
    for (const Seen& s : seen) {
      const engine::Vec2 a = camera->WorldToScreen({s.world.x, s.world.yMax()});
      const engine::Vec2 b = camera->WorldToScreen({s.world.xMax(), s.world.y});
      const engine::Rect c{a.x, HudLayout::kCanvasHeight - b.y, b.x - a.x, b.y - a.y};
      if (c.xMax() <= 0 || c.x >= HudLayout::kCanvasWidth) continue;
      if (c.yMax() > HudLayout::kCanvasHeight) faults.push_back(where + ": " + s.name + " is cut off at the top");
      for (const auto& [name, w] : widgets) {
        if (w.x < c.xMax() && c.x < w.xMax() && w.y < c.yMax() && c.y < w.yMax()) {
          faults.push_back(where + ": " + name + " covers " + s.name);
        }
      }
    }
    return faults;
  }
  // The top of the highest ledge of the mode's map.
  float LedgeTop(float floor) {
    float top = floor;
    for (const auto* solid : engine().scenes().activeScene()->FindObjectsOfType<engine::BoxCollider2D>()) {
      if (solid->gameObject().name() == "Platform") top = std::max(top, solid->bounds().yMax());
    }
    return top;
  }
  // What reached the service whose path contains `part`, once the send queue has run dry.
  std::vector<backend::ApiRequest> Requests(const std::string& part) {
    for (int i = 0; i < 200 && db().client().Queue().UnprocessedCount() > 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Step();
    }
    std::vector<backend::ApiRequest> out;
    for (const auto& r : session().RecentRequests()) {
      if (r.path.find(part) != std::string::npos) out.push_back(r);
    }
    return out;
  }
};

}  // namespace mageborn::testing
