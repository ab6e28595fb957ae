#include "game/data/player/PlayerDataClient.h"

#include "backend/client/BackendClient.h"

namespace mageborn {

PlayerDataClient::Completion PlayerDataClient::Guard(Completion done) const {
  if (!done) return {};
  return [alive = std::weak_ptr<const bool>(alive_), done = std::move(done)](const backend::BackendResult& r) {
    if (!alive.expired()) done(r);
  };
}

std::function<void()> PlayerDataClient::Guard(std::function<void()> work) const {
  if (!work) return {};
  return [alive = std::weak_ptr<const bool>(alive_), work = std::move(work)] {
    if (!alive.expired()) work();
  };
}

std::function<bool()> PlayerDataClient::AliveProbe() const {
  return [alive = std::weak_ptr<const bool>(alive_)] { return !alive.expired(); };
}

backend::SendQueue& PlayerDataClient::Queue() { return client_.Queue(); }

backend::BackendResult PlayerDataClient::Call(backend::ApiRequest request) { return client_.Call(std::move(request)); }

backend::BackendResult PlayerDataClient::Insert(const std::string& table, const std::string& columnsJson) {
  return client_.Insert(table, columnsJson);
}

backend::BackendResult PlayerDataClient::Update(const std::string& table, const std::string& inDate,
                                                const std::string& columnsJson) {
  return client_.Update(table, inDate, columnsJson);
}

void PlayerDataClient::QueueGetMyRows(const std::string& table, Completion done) {
  client_.QueueGetMyRows(table, Guard(std::move(done)));
}

void PlayerDataClient::QueueUpdate(const std::string& table, const std::string& inDate, const std::string& columnsJson,
                                   Completion done) {
  client_.QueueUpdate(table, inDate, columnsJson, Guard(std::move(done)));
}

void PlayerDataClient::QueueTransaction(const std::vector<backend::requests::TransactionOp>& ops, Completion done) {
  client_.QueueTransaction(ops, Guard(std::move(done)));
}

void PlayerDataClient::QueueGetLatestVersion(Completion done) { client_.QueueGetLatestVersion(Guard(std::move(done))); }

void PlayerDataClient::QueueGetUtcTime(Completion done) { client_.QueueGetUtcTime(Guard(std::move(done))); }

void PlayerDataClient::RenewTokenAsync(Completion done) { client_.RenewTokenAsync(Guard(std::move(done))); }

}  // namespace mageborn
