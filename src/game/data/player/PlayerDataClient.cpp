/*
 * Ties back-end answers to the life of the player data and tracks row updates that did not land.
 * Both update paths take a sequence number from unsaved_ before sending and pass the result to
 * Answered, which updates the unsaved set and then emits saveFailed or allSaved. The two resend
 * methods send the kept rows through those same paths, so a resent row is judged like a first
 * send.
 */
#include "game/data/player/PlayerDataClient.h"

#include "backend/client/BackendClient.h"

namespace mageborn {

PlayerDataClient::Completion PlayerDataClient::Guard(Completion done) const {
  // An empty completion stays empty instead of becoming a wrapper that would call nothing.
  if (!done) return {};
  // Holding only a weak_ptr keeps the wrapper from extending the life of alive_, which expires
  // together with this client.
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
  const std::uint64_t seq = unsaved_.Issue();
  backend::BackendResult r = client_.Update(table, inDate, columnsJson);
  Answered(seq, table, inDate, columnsJson, r);
  return r;
}

void PlayerDataClient::Answered(std::uint64_t seq, const std::string& table, const std::string& inDate,
                                const std::string& columnsJson, const backend::BackendResult& r) {
  // A write the server refused as wrong would fail the same way again: it is only logged, by
  // the table that sent it.
  const bool retry = !r.IsSuccess() && UnsavedWrites::WorthRetrying(r.GetStatus());
  // A false retry covers both a success and a refusal that is not worth repeating; neither emits
  // saveFailed.
  const bool changed = unsaved_.Answer(seq, table, inDate, columnsJson, retry);
  if (retry) {
    saveFailed.Emit(r);
  } else if (changed) {
    allSaved.Emit();
  }
}

void PlayerDataClient::ResendUnsaved() {
  // The empty completion loses nothing, because QueueUpdate wraps its own callback and still runs
  // Answered.
  for (const UnsavedWrites::Row& row : unsaved_.Rows()) QueueUpdate(row.table, row.inDate, row.columnsJson, {});
}

bool PlayerDataClient::ResendUnsavedNow() {
  for (const UnsavedWrites::Row& row : unsaved_.Rows()) Update(row.table, row.inDate, row.columnsJson);
  // Each synchronous Update has already been through Answered here, so Empty reflects this pass.
  return unsaved_.Empty();
}

void PlayerDataClient::QueueGetMyRows(const std::string& table, Completion done) {
  client_.QueueGetMyRows(table, Guard(std::move(done)));
}

void PlayerDataClient::QueueUpdate(const std::string& table, const std::string& inDate, const std::string& columnsJson,
                                   Completion done) {
  const std::uint64_t seq = unsaved_.Issue();
  // The guard also protects the captured this. Answered runs before done, so the caller's
  // completion sees the unsaved set already updated.
  client_.QueueUpdate(
      table, inDate, columnsJson,
      Guard([this, seq, table, inDate, columnsJson, done = std::move(done)](const backend::BackendResult& r) {
        Answered(seq, table, inDate, columnsJson, r);
        if (done) done(r);
      }));
}

void PlayerDataClient::QueueTransaction(const std::vector<backend::requests::TransactionOp>& ops, Completion done) {
  client_.QueueTransaction(ops, Guard(std::move(done)));
}

void PlayerDataClient::QueueGetLatestVersion(Completion done) { client_.QueueGetLatestVersion(Guard(std::move(done))); }

void PlayerDataClient::QueueGetUtcTime(Completion done) { client_.QueueGetUtcTime(Guard(std::move(done))); }

void PlayerDataClient::RenewTokenAsync(Completion done) { client_.RenewTokenAsync(Guard(std::move(done))); }

}  // namespace mageborn
