#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "backend/client/BackendRequests.h"
#include "backend/client/BackendResult.h"
#include "backend/client/ChatChannel.h"
#include "backend/client/CompletionInbox.h"
#include "backend/client/SendQueue.h"
#include "backend/client/Transport.h"

namespace mageborn::backend {

// What the game calls. Three ways to send, as the game uses them:
//  - the serial send queue (Queue...): in order, completions in SendQueue::Poll();
//  - asynchronous requests outside the queue (...Async): completions in PollAsync();
//  - synchronous calls on the caller's thread (version, login, sign-up, insert, force save).
// The session token from the last login is attached to every request at send time.
class BackendClient {
 public:
  using Completion = std::function<void(const BackendResult&)>;

  // `transports` is called once per connection the client keeps: the queue's, the synchronous
  // calls', and one per asynchronous worker.
  explicit BackendClient(TransportFactory transports, ChatConnectionFactory chat = {}, int asyncWorkers = 2);
  ~BackendClient();
  BackendClient(const BackendClient&) = delete;
  BackendClient& operator=(const BackendClient&) = delete;

  SendQueue& Queue() { return *queue_; }
  ChatChannel& Chat() { return chat_; }
  std::size_t PollAsync();
  CompletionInbox::ExceptionHandler onAsyncException;

  // Synchronous.
  BackendResult Call(ApiRequest request);
  BackendResult GetLatestVersion();
  BackendResult LoginCustom(const std::string& customId, const std::string& password);
  BackendResult SignUpCustom(const std::string& customId, const std::string& password);
  BackendResult RenewToken();  // with the stored refresh token
  BackendResult Insert(const std::string& table, const std::string& columnsJson);
  BackendResult Update(const std::string& table, const std::string& inDate, const std::string& columnsJson);
  BackendResult UpdateNickname(const std::string& nickname);
  BackendResult Logout();

  // Through the serial send queue.
  void Enqueue(ApiRequest request, Completion done);
  void QueueGetMyRows(const std::string& table, Completion done);
  void QueueUpdate(const std::string& table, const std::string& inDate, const std::string& columnsJson,
                   Completion done);
  void QueueInsert(const std::string& table, const std::string& columnsJson, Completion done);
  void QueueTransaction(const std::vector<requests::TransactionOp>& ops, Completion done);
  void QueueGetLatestVersion(Completion done);
  void QueueGetUtcTime(Completion done);

  // Outside the queue.
  void CallAsync(ApiRequest request, Completion done);
  void GetUserInfoAsync(Completion done);
  void UpdateNicknameAsync(const std::string& nickname, Completion done);
  void RenewTokenAsync(Completion done);
  void GetUtcTimeAsync(Completion done);
  void GetMailAsync(Completion done);
  void ReceiveMailAsync(const std::string& inDate, Completion done);
  void RedeemCouponAsync(const std::string& code, Completion done);
  void UpdateRankingScoreAsync(const std::string& rankingId, const std::string& inDate, const std::string& columnsJson,
                               Completion done);
  void GetRankingAsync(const std::string& rankingId, int limit, Completion done);
  void GetMyRankingAsync(const std::string& rankingId, Completion done);
  void GetChatChannelsAsync(const std::string& group, Completion done);
  void InsertLogAsync(const std::string& type, const std::string& fieldsJson, Completion done);
  void RegisterPushTokenAsync(const std::string& token, const std::string& platform, Completion done);

  // Joins the public channel with the current session.
  void JoinChat() { chat_.Join(AccessToken()); }

  std::string AccessToken() const;
  std::string AccountInDate() const;
  bool IsLoggedIn() const { return !AccessToken().empty(); }

 private:
  struct AsyncJob {
    ApiRequest request;
    Completion done;
  };
  void Attach(ApiRequest& request) const;
  void KeepSession(const BackendResult& result);
  void AsyncWorker(Transport& transport);

  mutable std::mutex sessionMutex_;
  std::string accessToken_;
  std::string refreshToken_;
  std::string accountInDate_;

  std::unique_ptr<Transport> direct_;
  std::mutex directMutex_;
  std::unique_ptr<SendQueue> queue_;
  ChatChannel chat_;

  std::mutex asyncMutex_;
  std::condition_variable asyncWake_;
  std::deque<AsyncJob> asyncJobs_;
  bool asyncStopping_ = false;
  std::vector<std::unique_ptr<Transport>> asyncTransports_;
  std::vector<std::thread> asyncThreads_;
  CompletionInbox asyncInbox_;
};

}  // namespace mageborn::backend
