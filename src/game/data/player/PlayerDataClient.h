#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/client/BackendRequests.h"
#include "backend/client/BackendResult.h"
#include "engine/reactive/Signal.h"
#include "game/data/player/UnsavedWrites.h"

namespace mageborn::backend {
class BackendClient;
class SendQueue;
}  // namespace mageborn::backend

namespace mageborn {

// The back-end client as the player data sees it. Answers arrive frames after they were asked
// for, possibly after the manager that asked is gone (a new sign-in, a test's next launch), so
// every completion handed in here is tied to this object's lifetime: once it is destroyed, an
// answer still in the queue is dropped instead of reaching destroyed tables.
class PlayerDataClient {
 public:
  using Completion = std::function<void(const backend::BackendResult&)>;

  explicit PlayerDataClient(backend::BackendClient& client) : client_(client) {}
  PlayerDataClient(const PlayerDataClient&) = delete;
  PlayerDataClient& operator=(const PlayerDataClient&) = delete;

  // A completion, or any later work the player data leaves behind (a popup's retry, a delayed
  // write), that does nothing once this client is gone.
  Completion Guard(Completion done) const;
  std::function<void()> Guard(std::function<void()> work) const;
  // True while this client lives; for routines that resume after a wait.
  std::function<bool()> AliveProbe() const;

  backend::BackendClient& Raw() { return client_; }
  backend::SendQueue& Queue();

  // Synchronous: nothing outlives the call.
  backend::BackendResult Call(backend::ApiRequest request);
  backend::BackendResult Insert(const std::string& table, const std::string& columnsJson);
  backend::BackendResult Update(const std::string& table, const std::string& inDate, const std::string& columnsJson);

  // Through the send queue.
  void QueueGetMyRows(const std::string& table, Completion done);
  void QueueUpdate(const std::string& table, const std::string& inDate, const std::string& columnsJson,
                   Completion done);
  void QueueTransaction(const std::vector<backend::requests::TransactionOp>& ops, Completion done);
  void QueueGetLatestVersion(Completion done);
  void QueueGetUtcTime(Completion done);

  // Outside the queue.
  void RenewTokenAsync(Completion done);

  // Row updates that did not land are kept (the local values stay the truth) and sent again by
  // ResendUnsaved, which the saves call first. A failure is told once it is known; allSaved
  // once nothing is left unsaved.
  const UnsavedWrites& unsaved() const { return unsaved_; }
  void ResendUnsaved();
  // The same, synchronously (the quit save). True when nothing is left unsaved.
  bool ResendUnsavedNow();
  engine::Signal<const backend::BackendResult&> saveFailed;
  engine::Signal<> allSaved;

 private:
  void Answered(std::uint64_t seq, const std::string& table, const std::string& inDate, const std::string& columnsJson,
                const backend::BackendResult& r);

  backend::BackendClient& client_;
  UnsavedWrites unsaved_;
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace mageborn
