/*
 * Drives the game's real screens against a real service in the same process, so a test can press a
 * button and then look at what was stored. The constructor creates the service and the managers
 * that outlive a launch; Run() then builds what belongs to one launch, such as the client,
 * database manager, store and menu. Requests go from the client through a transport whose switches
 * the test holds, and answers come back from worker threads, so a test steps frames before it
 * checks their effects. EndRun() takes a launch down while the service, preferences, clock and
 * switches stay.
 */
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "backend/client/BackendClient.h"
#include "backend/client/InProcessTransport.h"
#include "backend/service/GameService.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DelayedServerSync.h"
#include "game/data/player/PacketProxy.h"
#include "game/data/sheets/PurchaseCatalog.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/CommonUiContainer.h"
#include "game/framework/PopupManager.h"
#include "game/framework/RoutineExecuter.h"
#include "game/framework/UiConfirmPopup.h"
#include "game/framework/UiYesNoPopup.h"
#include "game/screens/shell/FieldShell.h"
#include "game/screens/shell/UiMainMenu.h"
#include "game/screens/store/IAPManager.h"
#include "platform/DesktopStore.h"
#include "platform/StoreKeys.h"
#include "tests/game/battle/PlayerSideFixture.h"
#include "tests/game/screens/Touch.h"

namespace mageborn::testing {

// The service in this process; transactions can be made to fail, as a lost connection would,
// and the answers to purchases and transactions can be lost after the service has handled them.
class SwitchableTransport : public backend::Transport {
 public:
  // The switches are shared with the test because the client makes its transports through a
  // factory. They are atomic because requests can run on worker threads.
  SwitchableTransport(backend::ApiHandler& service, std::shared_ptr<std::atomic<bool>> failWrites,
                      std::shared_ptr<std::atomic<int>> writes, std::shared_ptr<std::atomic<bool>> losePurchaseAnswers,
                      std::shared_ptr<std::atomic<bool>> loseWriteAnswers)
      : inner_(service),
        failWrites_(std::move(failWrites)),
        writes_(std::move(writes)),
        losePurchaseAnswers_(std::move(losePurchaseAnswers)),
        loseWriteAnswers_(std::move(loseWriteAnswers)) {}
  backend::ApiResponse Send(const backend::ApiRequest& r) override {
    const bool write = r.path.find("transaction") != std::string::npos;
    if (write) {
      // A refused write is turned back before it is counted, so writes_ holds the transactions
      // passed on to the service, including those whose answer is then lost.
      if (*failWrites_) return backend::TransportErrorResponse("offline");
      ++*writes_;
    }
    if ((r.path == "/v1/purchases" && *losePurchaseAnswers_) || (write && *loseWriteAnswers_)) {
      inner_.Send(r);
      return backend::TransportErrorResponse("connection reset");
    }
    return inner_.Send(r);
  }
  std::vector<backend::ApiResponse> SendBatch(const std::vector<backend::ApiRequest>& requests) override {
    std::vector<backend::ApiResponse> out;
    for (const auto& r : requests) out.push_back(Send(r));
    return out;
  }

 private:
  backend::InProcessTransport inner_;
  std::shared_ptr<std::atomic<bool>> failWrites_;
  std::shared_ptr<std::atomic<int>> writes_;
  std::shared_ptr<std::atomic<bool>> losePurchaseAnswers_;
  std::shared_ptr<std::atomic<bool>> loseWriteAnswers_;
};

// A signed-in player on the real service (SQLite in the test's folder) with the field's shell
// on a canvas: the menu, its red dots and the screens it opens. Run() starts the game again on
// the same account and the same preferences, as a new launch would.
class ServiceScreensFixture : public PlayerSideFixture {
 protected:
  static constexpr const char* AdminToken = "admin-secret";

  ServiceScreensFixture() {
    backend::ServiceConfig c;
    c.databaseUrl = "sqlite://" + (dir() / "game.db").string();
    c.passwordHashStrength = backend::PasswordHashStrength::Minimum;
    c.adminToken = AdminToken;
    // High limits let a waiting condition ask the service on each frame: ten seconds with 2 ms
    // pauses is up to 5000 checks.
    c.accountRate = c.addressRate = 100000;
    c.clock = [this] { return now_.load(); };
    // The store stand-in's own key, made in the test's folder, and the game's products.
    std::string error;
    // Run() opens the store on this same folder, so the service gets the public key of the pair
    // kept there for the store.
    auto keys = platform::StoreKeys::LoadOrCreate(dir() / "store", error);
    EXPECT_TRUE(keys.has_value()) << error;
    if (keys) c.storePublicKey = keys->PublicKey();
    c.products = PurchaseCatalog::Build(TableManager::Instance().InAppPurchase(), TableManager::Instance().LevelPass());
    service_ = backend::GameService::Create(c);
    engine::Scene& keep = engine().scenes().persistentScene();
    PopupManager::Build(keep);
    keep.CreateGameObject("Routines").AddComponent<RoutineExecuter>();
    keep.CreateGameObject("Ui").AddComponent<CommonUiContainer>();
    Run();
  }
  ~ServiceScreensFixture() override {
    // Delayed syncs are cancelled while the database manager still exists; EndRun() removes it.
    DelayedServerSync::Instance().CancelAll();
    EndRun();
  }

  void Run() {
    EndRun();
    backend::GameService* svc = service_.get();
    client_ = std::make_unique<backend::BackendClient>(
        [svc, fail = failWrites_, writes = writes_, lose = losePurchaseAnswers_, loseWrite = loseWriteAnswers_] {
          return std::make_unique<SwitchableTransport>(*svc, fail, writes, lose, loseWrite);
        });
    // The first launch finds no account and signs up; later launches find it in the service's
    // database and log in at once.
    if (!client_->LoginCustom("player@example.com", "device-secret").IsSuccess()) {
      ASSERT_EQ(client_->SignUpCustom("player@example.com", "device-secret").GetStatus(), 201);
      ASSERT_TRUE(client_->LoginCustom("player@example.com", "device-secret").IsSuccess());
    }
    DatabaseManager::Install(std::make_unique<DatabaseManager>(*client_));
    DatabaseManager::Instance().UsePopups(PopupManager::Instance());
    engine::Scene& keep = engine().scenes().persistentScene();
    packets_ = &keep.CreateGameObject("Packets");
    packets_->AddComponent<PacketProxy>(*client_);
    store_ = std::make_unique<platform::DesktopStore>(engine(), dir() / "store");
    store_->clock = [this] { return static_cast<long long>(now_.load()); };
    IAPManager::Install(keep.CreateGameObject("IAPManager"), store_.get());
    db().LoadTables();
    Settle();
    // The menu comes after the tables are loaded, so its screens can start from the stored values.
    canvas_ = &engine::UiStyle::CreateCanvas(scene(), "TestCanvas").gameObject();
    menu_ = &FieldShell::BuildOn(canvas_->transform());
    Settle();
  }

  // Frames until every request has been answered (the service runs in this process).
  void Settle(int frames = 30) {
    for (int i = 0; i < frames; ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  // Frames until `done` holds (answers come from worker threads, slower on a loaded machine),
  // at most `seconds` of real time, then a few more for what follows the answer.
  bool SettleUntil(const std::function<bool()>& done, double seconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    bool ok = false;
    // done() is asked before the clock, so a condition that holds after the last frame still
    // counts. The result is taken before the ten extra frames and does not speak for the state
    // after them.
    while (!(ok = done()) && std::chrono::steady_clock::now() < end) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Settle(10);
    return ok;
  }

  backend::ApiResponse Admin(const std::string& path, const std::string& body) {
    // Goes straight to the service, past the client and its transport, so the switches and writes_
    // do not apply.
    return service_->Handle({"POST", "/v1/admin/" + path, "", body, AdminToken, "local"});
  }
  backend::JsonValue Mine(backend::ApiRequest request) { return client_->Call(std::move(request)).GetJson(); }
  double ServerGoods(const std::string& column) {
    return Mine(backend::requests::MyRows(GoodsTable::tableName_))["rows"][0][column]["N"].AsDouble(-1);
  }
  std::size_t ServerMailCount() { return Mine(backend::requests::Mail())["fromAdmin"].Size(); }

  // Each Run() builds a new menu, so references to it or to its screens must be fetched again
  // afterwards.
  UiMainMenu& menu() { return *menu_; }
  void Tap(engine::GameObject& object) {
    // The press lands on a point of the screen, not on the object itself, so the button must be
    // visible and uncovered.
    const engine::Vec2 p = ScreenPointOf(object);
    PointerDown(engine(), p);
    PointerUp(engine(), p);
    Settle(10);
  }
  static std::vector<std::string> PopupTexts() {
    std::vector<std::string> out;
    for (engine::GameObject* p : PopupManager::Instance().OpenPopups()) {
      if (auto* c = p->GetComponent<UiConfirmPopup>()) out.push_back(c->description->text);
      if (auto* y = p->GetComponent<UiYesNoPopup>()) out.push_back(y->description->text);
    }
    return out;
  }
  void ClosePopups() {
    for (engine::GameObject* p : PopupManager::Instance().OpenPopups()) p->scene().Destroy(*p);
    Step();
  }

  // Milliseconds, read live by both the service and the store. Time stands still until a test adds
  // to it, so adding 61'000 moves both on by 61 seconds.
  std::atomic<std::int64_t> now_{1'800'000'000'000};
  std::shared_ptr<std::atomic<bool>> failWrites_ = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<std::atomic<int>> writes_ = std::make_shared<std::atomic<int>>(0);
  std::shared_ptr<std::atomic<bool>> losePurchaseAnswers_ = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<std::atomic<bool>> loseWriteAnswers_ = std::make_shared<std::atomic<bool>>(false);
  std::unique_ptr<platform::DesktopStore> store_;

 private:
  void EndRun() {
    // Also runs before the first launch, when there is nothing to find and both pointers are null.
    for (auto* name : {"PostManager", "IAPManager", "PaymentDialog", "StoreStartup"}) {
      if (auto* o = engine().scenes().persistentScene().Find(name)) o->scene().Destroy(*o);
    }
    if (packets_ != nullptr) packets_->scene().Destroy(*packets_);
    if (canvas_ != nullptr) canvas_->scene().Destroy(*canvas_);
    packets_ = canvas_ = nullptr;
    // The frame runs while the database manager, client and store still exist, in case the objects
    // being destroyed use them. After it the manager goes before the client it was built on.
    Step();
    DatabaseManager::Uninstall();
    client_.reset();
    store_.reset();
  }

  // Declared before client_, so it is destroyed after it; the transports hold a plain reference to
  // the service.
  std::unique_ptr<backend::GameService> service_;
  std::unique_ptr<backend::BackendClient> client_;
  engine::GameObject* packets_ = nullptr;
  engine::GameObject* canvas_ = nullptr;
  UiMainMenu* menu_ = nullptr;
};

}  // namespace mageborn::testing
