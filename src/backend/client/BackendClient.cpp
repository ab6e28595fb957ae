/*
 * Sends back-end requests along three paths: blocking calls over one transport, an ordered queue,
 * and worker threads with a transport each. They share the session tokens, which sessionMutex_
 * guards and Attach puts on requests that carry none. Workers only post their results to an inbox,
 * so async completions wait there until some thread calls PollAsync.
 */
#include "backend/client/BackendClient.h"

namespace mageborn::backend {

// The queue gets Attach as a callback, so the token can be filled in at sending rather than at
// queueing. With the default two workers the factory is called four times: for direct_, the queue
// and each worker. The threads start in the body, when all members, asyncInbox_ included, already
// exist.
BackendClient::BackendClient(TransportFactory transports, ChatConnectionFactory chat, int asyncWorkers)
    : direct_(transports()),
      queue_(std::make_unique<SendQueue>(transports(), [this](ApiRequest& r) { Attach(r); })),
      chat_(std::move(chat)) {
  // A count of zero or less still gives one worker; with none, async jobs would never be sent.
  for (int i = 0; i < std::max(1, asyncWorkers); ++i) {
    asyncTransports_.push_back(transports());
    Transport* t = asyncTransports_.back().get();
    asyncThreads_.emplace_back([this, t] { AsyncWorker(*t); });
  }
}

// Stops the threads while the members they use still exist. The join waits for a request already
// being sent; jobs still waiting are dropped and their completions never run.
BackendClient::~BackendClient() {
  chat_.Leave();
  queue_->Stop();
  {
    // Set under the mutex so a worker between testing the flag and going to sleep cannot miss the
    // wake.
    std::lock_guard lock(asyncMutex_);
    asyncStopping_ = true;
  }
  asyncWake_.notify_all();
  for (auto& t : asyncThreads_) t.join();
}

std::string BackendClient::AccessToken() const {
  std::lock_guard lock(sessionMutex_);
  return accessToken_;
}

std::string BackendClient::AccountInDate() const {
  std::lock_guard lock(sessionMutex_);
  return accountInDate_;
}

void BackendClient::Attach(ApiRequest& request) const {
  // A token the caller put on the request wins over the session's.
  if (!request.bearerToken.empty()) return;
  std::lock_guard lock(sessionMutex_);
  request.bearerToken = accessToken_;
}

void BackendClient::KeepSession(const BackendResult& result) {
  // A failed login or refresh leaves the current session as it was.
  if (!result.IsSuccess()) return;
  const JsonValue& j = result.GetJson();
  std::lock_guard lock(sessionMutex_);
  accessToken_ = j["accessToken"].AsString();
  refreshToken_ = j["refreshToken"].AsString();
  // A reply without inDate keeps the account already stored.
  if (j.Has("inDate")) accountInDate_ = j["inDate"].AsString();
}

// Blocks until the reply arrives, one caller at a time, because direct_ is shared. Attach has let
// go of sessionMutex_ by then, so a slow call does not hold up the other paths' access to the
// tokens.
BackendResult BackendClient::Call(ApiRequest request) {
  Attach(request);
  std::lock_guard lock(directMutex_);
  return BackendResult::FromResponse(direct_->Send(request));
}

BackendResult BackendClient::GetLatestVersion() { return Call(requests::Version()); }

BackendResult BackendClient::LoginCustom(const std::string& customId, const std::string& password) {
  BackendResult r = Call(requests::Login(customId, password));
  KeepSession(r);
  return r;
}

// Unlike LoginCustom this stores no tokens, so signing up does not log the client in.
BackendResult BackendClient::SignUpCustom(const std::string& customId, const std::string& password) {
  BackendResult r = Call(requests::SignUp(customId, password));
  r.RequireStatus(201);
  return r;
}

BackendResult BackendClient::RenewToken() {
  std::string refresh;
  {
    // Copied in its own scope because Call locks sessionMutex_ again through Attach; holding it
    // across the call would deadlock.
    std::lock_guard lock(sessionMutex_);
    refresh = refreshToken_;
  }
  BackendResult r = Call(requests::Refresh(refresh));
  KeepSession(r);
  return r;
}

BackendResult BackendClient::Insert(const std::string& table, const std::string& columnsJson) {
  return Call(requests::Insert(table, columnsJson));
}

BackendResult BackendClient::Update(const std::string& table, const std::string& inDate,
                                    const std::string& columnsJson) {
  return Call(requests::Update(table, inDate, columnsJson));
}

BackendResult BackendClient::UpdateNickname(const std::string& nickname) {
  return Call(requests::UpdateNickname(nickname));
}

BackendResult BackendClient::Logout() {
  // Sent first, while the token is still there to attach. The tokens are then cleared whatever the
  // answer, but accountInDate_ stays.
  BackendResult r = Call(requests::Logout());
  std::lock_guard lock(sessionMutex_);
  accessToken_.clear();
  refreshToken_.clear();
  return r;
}

void BackendClient::Enqueue(ApiRequest request, Completion done) {
  queue_->Enqueue(std::move(request), std::move(done));
}
void BackendClient::QueueGetMyRows(const std::string& table, Completion done) {
  Enqueue(requests::MyRows(table), std::move(done));
}
void BackendClient::QueueUpdate(const std::string& table, const std::string& inDate, const std::string& columnsJson,
                                Completion done) {
  Enqueue(requests::Update(table, inDate, columnsJson), std::move(done));
}
void BackendClient::QueueInsert(const std::string& table, const std::string& columnsJson, Completion done) {
  Enqueue(requests::Insert(table, columnsJson), std::move(done));
}
void BackendClient::QueueTransaction(const std::vector<requests::TransactionOp>& ops, Completion done) {
  Enqueue(requests::Transaction(ops), std::move(done));
}
void BackendClient::QueueGetLatestVersion(Completion done) { Enqueue(requests::Version(), std::move(done)); }
void BackendClient::QueueGetUtcTime(Completion done) { Enqueue(requests::UtcTime(), std::move(done)); }

// With several workers, two jobs can be in flight at once and finish in either order. Requests
// that depend on order belong in the queue.
void BackendClient::CallAsync(ApiRequest request, Completion done) {
  {
    std::lock_guard lock(asyncMutex_);
    asyncJobs_.push_back({std::move(request), std::move(done)});
  }
  asyncWake_.notify_one();
}

void BackendClient::AsyncWorker(Transport& transport) {
  for (;;) {
    AsyncJob job;
    {
      std::unique_lock lock(asyncMutex_);
      asyncWake_.wait(lock, [this] { return asyncStopping_ || !asyncJobs_.empty(); });
      // Tested before the jobs, so stopping does not wait for the backlog to be sent.
      if (asyncStopping_) return;
      job = std::move(asyncJobs_.front());
      asyncJobs_.pop_front();
    }
    // Attached only now, so a job that waited through a token renewal goes out with the new token.
    Attach(job.request);
    const bool isRefresh = job.request.path == "/v1/accounts/refresh";
    BackendResult result = BackendResult::FromResponse(transport.Send(job.request));
    // Stored before the result is posted, so the completion of a refresh already finds the new
    // tokens in place.
    if (isRefresh) KeepSession(result);
    asyncInbox_.Post([done = std::move(job.done), result = std::move(result)] {
      if (done) done(result);
    });
  }
}

std::size_t BackendClient::PollAsync() { return asyncInbox_.Drain(onAsyncException); }

void BackendClient::GetUserInfoAsync(Completion done) { CallAsync(requests::UserInfo(), std::move(done)); }
void BackendClient::UpdateNicknameAsync(const std::string& nickname, Completion done) {
  CallAsync(requests::UpdateNickname(nickname), std::move(done));
}
void BackendClient::RenewTokenAsync(Completion done) {
  // The refresh token is read at the call, not at sending, so two renewals asked for in a row can
  // carry the same one.
  std::string refresh;
  {
    std::lock_guard lock(sessionMutex_);
    refresh = refreshToken_;
  }
  CallAsync(requests::Refresh(refresh), std::move(done));
}
void BackendClient::GetUtcTimeAsync(Completion done) { CallAsync(requests::UtcTime(), std::move(done)); }
void BackendClient::GetMailAsync(Completion done) { CallAsync(requests::Mail(), std::move(done)); }
void BackendClient::ReceiveMailAsync(const std::string& inDate, Completion done) {
  CallAsync(requests::ReceiveMail(inDate), std::move(done));
}
void BackendClient::RedeemCouponAsync(const std::string& code, Completion done) {
  CallAsync(requests::RedeemCoupon(code), std::move(done));
}
void BackendClient::UpdateRankingScoreAsync(const std::string& rankingId, const std::string& inDate,
                                            const std::string& columnsJson, Completion done) {
  CallAsync(requests::RankingScore(rankingId, inDate, columnsJson), std::move(done));
}
void BackendClient::GetRankingAsync(const std::string& rankingId, int limit, Completion done) {
  CallAsync(requests::RankingTop(rankingId, limit), std::move(done));
}
void BackendClient::GetMyRankingAsync(const std::string& rankingId, Completion done) {
  CallAsync(requests::RankingMine(rankingId), std::move(done));
}
void BackendClient::GetChatChannelsAsync(const std::string& group, Completion done) {
  CallAsync(requests::ChatChannels(group), std::move(done));
}
// Logs wait among the other async jobs, so one not yet taken by a worker when the client is
// destroyed is lost.
void BackendClient::InsertLogAsync(const std::string& type, const std::string& fieldsJson, Completion done) {
  CallAsync(requests::GameLog(type, fieldsJson), std::move(done));
}
void BackendClient::RegisterPushTokenAsync(const std::string& token, const std::string& platform, Completion done) {
  CallAsync(requests::PushToken(token, platform), std::move(done));
}

}  // namespace mageborn::backend
