#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle/PlayerSideFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/framework/PopupManager.h"
#include "game/framework/RoutineExecuter.h"
#include "game/framework/UiAlarmMessage.h"
#include "game/framework/UiConfirmPopup.h"
#include "game/framework/UiYesNoPopup.h"

namespace mageborn::testing {

// A new player's tables, the popups, the shared routine host and one interface canvas, with
// presses made the way a finger makes them.
class ScreensFixture : public PlayerSideFixture {
 protected:
  ScreensFixture() {
    engine::Scene& keep = engine().scenes().persistentScene();
    PopupManager::Build(keep);
    db().SetPrompts(&PopupManager::Instance());
    keep.CreateGameObject("Routines").AddComponent<RoutineExecuter>();
    canvas_ = &engine::UiStyle::CreateCanvas(scene(), "TestCanvas");
    Step();
  }

  engine::Transform& ui() { return canvas_->transform(); }

  engine::Vec2 ScreenPoint(engine::GameObject& object) {
    engine::Canvas* canvas = object.GetComponent<engine::RectTransform>()->canvas();
    canvas->RebuildLayout();
    const engine::Rect r = object.GetComponent<engine::RectTransform>()->drawnRect();
    return canvas->CanvasToScreen(engine::Vec2{r.x + r.width / 2, r.y + r.height / 2});
  }
  void Press(engine::GameObject& object, int finger = 1) {
    const engine::Vec2 p = ScreenPoint(object);
    engine().input().BeginFrame();
    engine().input().OnPointerDown(finger, p);
    engine().Frame(1.0 / 60.0);
    held_ = p;
  }
  void Release(int finger = 1) {
    engine().input().BeginFrame();
    engine().input().OnPointerUp(finger, held_);
    engine().Frame(1.0 / 60.0);
  }
  void Tap(engine::GameObject& object) {
    Press(object);
    Release();
    Step();
  }
  // Seconds of game time in 1/60 s frames.
  void Wait(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

  // Texts of the open confirm and yes/no popups, bottom first.
  static std::vector<std::string> PopupTexts() {
    std::vector<std::string> out;
    for (engine::GameObject* p : PopupManager::Instance().OpenPopups()) {
      if (auto* c = p->GetComponent<UiConfirmPopup>()) out.push_back(c->description->text);
      if (auto* y = p->GetComponent<UiYesNoPopup>()) out.push_back(y->description->text);
    }
    return out;
  }
  // Texts of the alarm messages still showing.
  std::vector<std::string> AlarmTexts() {
    std::vector<std::string> out;
    for (auto* a : engine().scenes().persistentScene().FindObjectsOfType<UiAlarmMessage>()) {
      if (!a->gameObject().destroyed() && a->descriptionText) out.push_back(a->descriptionText->text);
    }
    return out;
  }
  UiYesNoPopup* TopYesNo() {
    auto open = PopupManager::Instance().OpenPopups();
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
      if (auto* y = (*it)->GetComponent<UiYesNoPopup>()) return y;
    }
    return nullptr;
  }
  void ClosePopups() {
    for (engine::GameObject* p : PopupManager::Instance().OpenPopups()) p->scene().Destroy(*p);
    Step();
  }

 private:
  engine::Canvas* canvas_ = nullptr;
  engine::Vec2 held_;
};

}  // namespace mageborn::testing
