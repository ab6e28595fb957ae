/*
 * Sets up player data and shared managers for a field with no real service behind it. The client
 * gets a transport that answers each request with success, while counting it and keeping the
 * latest ones. Counters and log are held by shared pointers, so the session can read them
 * whichever transport did the work. The database manager is installed for the session's lifetime
 * and removed with it.
 */
#include "game/battle/FieldSession.h"

#include <string>
#include <vector>

#include "backend/client/BackendClient.h"
#include "backend/client/Transport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/player/PacketProxy.h"
#include "game/framework/PopupManager.h"
#include "game/framework/RoutineExecuter.h"
#include "game/modes/GameManager.h"

namespace mageborn {

namespace {

// Accepts every request with an empty success, so local values stay the truth.
class AcceptingTransport : public backend::Transport {
 public:
  AcceptingTransport(std::shared_ptr<std::atomic<int>> requests, std::shared_ptr<std::atomic<int>> transactions,
                     std::shared_ptr<FieldSession::RequestLog> kept)
      : requests_(std::move(requests)), transactions_(std::move(transactions)), kept_(std::move(kept)) {}
  backend::ApiResponse Send(const backend::ApiRequest& request) override {
    requests_->fetch_add(1);
    {
      // The lock covers both the append and the trim, so a reader never sees the log over its
      // limit: request 257 pushes out the first.
      std::lock_guard lock(kept_->mutex);
      kept_->requests.push_back(request);
      if (kept_->requests.size() > FieldSession::kKeptRequests) kept_->requests.pop_front();
    }
    if (request.path.find("transaction") != std::string::npos) transactions_->fetch_add(1);
    return {200, "{}", {}};
  }
  std::vector<backend::ApiResponse> SendBatch(const std::vector<backend::ApiRequest>& requests) override {
    std::vector<backend::ApiResponse> out;
    // Goes through Send, so each request of a batch is counted and logged separately.
    for (const auto& r : requests) out.push_back(Send(r));
    return out;
  }

 private:
  std::shared_ptr<std::atomic<int>> requests_;
  std::shared_ptr<std::atomic<int>> transactions_;
  std::shared_ptr<FieldSession::RequestLog> kept_;
};

}  // namespace

FieldSession::FieldSession(engine::Engine& engine, int mapIdx) {
  client_ =
      std::make_unique<backend::BackendClient>([requests = requests_, transactions = transactions_, kept = kept_] {
        // Every transport the client asks for is new, yet all share the same counters and log.
        return std::make_unique<AcceptingTransport>(requests, transactions, kept);
      });
  // Installed before anything below asks for the instance.
  DatabaseManager::Install(std::make_unique<DatabaseManager>(*client_));
  engine::Scene& keep = engine.scenes().persistentScene();
  if (!PopupManager::IsInstance()) PopupManager::Build(keep);
  DatabaseManager::Instance().UsePopups(PopupManager::Instance());
  engine::GameObject& managers = keep.CreateGameObject("FieldSessionManagers");
  if (!RoutineExecuter::IsInstance()) managers.AddComponent<RoutineExecuter>();
  managers.AddComponent<PacketProxy>(*client_);
  GameManager& gm = GameManager::IsInstance() ? GameManager::Instance() : managers.AddComponent<GameManager>();
  // Map index and contents type are set first because SetMapData takes no arguments.
  DatabaseManager::Instance().userInfoTable.SetLocal(UserInfoTable::LastMap, static_cast<float>(mapIdx));
  gm.contentsType = ContentsType::NormalField;
  gm.SetMapData();
}

// The body runs before the members are destroyed, so the database manager is uninstalled while the
// client it was given still exists.
FieldSession::~FieldSession() { DatabaseManager::Uninstall(); }

std::vector<backend::ApiRequest> FieldSession::RecentRequests() const {
  std::lock_guard lock(kept_->mutex);
  // The copy is made before the lock is released, so callers may read it freely.
  return {kept_->requests.begin(), kept_->requests.end()};
}

void FieldSession::EnsureForDirectStart(engine::Engine& engine) {
  if (DatabaseManager::IsInstance()) return;
  // Static, because a local session would uninstall the player data again on return.
  static std::unique_ptr<FieldSession> session;
  session = std::make_unique<FieldSession>(engine, 0);
}

}  // namespace mageborn
