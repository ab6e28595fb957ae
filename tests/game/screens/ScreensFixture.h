#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DelayedServerSync.h"
#include "game/data/player/PacketProxy.h"
#include "game/framework/PopupManager.h"
#include "game/framework/RoutineExecuter.h"
#include "game/framework/UiAlarmMessage.h"
#include "game/framework/UiConfirmPopup.h"
#include "game/framework/UiYesNoPopup.h"
#include "tests/game/battle/PlayerSideFixture.h"
#include "tests/game/screens/Touch.h"

namespace mageborn::testing {

// A test's own answer body for a request, or none for the plain "{}".
using Responder = std::function<std::optional<std::string>(const backend::ApiRequest&)>;

// Answers every request with success and keeps what was sent, in order.
class RecordingTransport : public backend::Transport {
 public:
  RecordingTransport(std::shared_ptr<std::vector<backend::ApiRequest>> sent, std::shared_ptr<Responder> responder)
      : sent_(std::move(sent)), responder_(std::move(responder)) {}
  backend::ApiResponse Send(const backend::ApiRequest& request) override {
    std::lock_guard lock(Mutex());
    sent_->push_back(request);
    if (*responder_) {
      if (std::optional<std::string> body = (*responder_)(request)) return {200, *body, {}};
    }
    return {200, "{}", {}};
  }
  static std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
  }
  std::vector<backend::ApiResponse> SendBatch(const std::vector<backend::ApiRequest>& requests) override {
    std::vector<backend::ApiResponse> out;
    for (const auto& r : requests) out.push_back(Send(r));
    return out;
  }

 private:
  std::shared_ptr<std::vector<backend::ApiRequest>> sent_;
  std::shared_ptr<Responder> responder_;
};

// A new player's tables on a service that accepts and records every write, the popups, the
// shared routine host and one interface canvas, with presses made the way a finger makes them.
class ScreensFixture : public PlayerSideFixture {
 protected:
  ScreensFixture() {
    client_ = std::make_unique<backend::BackendClient>(
        [sent = sent_, responder = responder_] { return std::make_unique<RecordingTransport>(sent, responder); });
    DatabaseManager::Install(std::make_unique<DatabaseManager>(*client_));
    engine::Scene& keep = engine().scenes().persistentScene();
    PopupManager::Build(keep);
    db().UsePopups(PopupManager::Instance());
    keep.CreateGameObject("Routines").AddComponent<RoutineExecuter>();
    keep.CreateGameObject("Packets").AddComponent<PacketProxy>(*client_);
    canvas_ = &engine::UiStyle::CreateCanvas(scene(), "TestCanvas");
    Step();
  }

  ~ScreensFixture() override {
    DelayedServerSync::Instance().CancelAll();
    DatabaseManager::Uninstall();
  }

  engine::Transform& ui() { return canvas_->transform(); }

  // Set before the requests it answers are sent.
  void AnswerWith(Responder responder) {
    std::lock_guard lock(RecordingTransport::Mutex());
    *responder_ = std::move(responder);
  }

  // Requests the service has received whose path contains `part` ("transaction", "rows").
  std::vector<backend::ApiRequest> Sent(const std::string& part) {
    // Queued requests run on the send queue's thread and are answered in a later frame.
    for (int i = 0; i < 50; ++i) {
      engine().StepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      if (db().client().Queue().UnprocessedCount() == 0) break;
    }
    std::vector<backend::ApiRequest> out;
    for (const auto& r : *sent_) {
      if (r.path.find(part) != std::string::npos) out.push_back(r);
    }
    return out;
  }

  void Press(engine::GameObject& object) {
    held_ = ScreenPointOf(object);
    PointerDown(engine(), held_);
  }
  void Release() { PointerUp(engine(), held_); }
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
  std::shared_ptr<std::vector<backend::ApiRequest>> sent_ = std::make_shared<std::vector<backend::ApiRequest>>();
  std::shared_ptr<Responder> responder_ = std::make_shared<Responder>();
  std::unique_ptr<backend::BackendClient> client_;
  engine::Canvas* canvas_ = nullptr;
  engine::Vec2 held_;
};

}  // namespace mageborn::testing
