#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "backend/client/BackendResult.h"
#include "backend/client/CompletionInbox.h"
#include "backend/client/Transport.h"

namespace mageborn::backend {

// The game's serial send queue: one worker runs the requests in enqueue order, one at a time on
// the service, and their completions run only inside Poll() on the caller's (main) thread, in
// the same order. Consecutive waiting requests go out as one pipelined batch.
class SendQueue {
 public:
  using Completion = std::function<void(const BackendResult&)>;
  using ExceptionHandler = CompletionInbox::ExceptionHandler;
  // Fills in what must be current at send time (the session token), not at enqueue time.
  using Prepare = std::function<void(ApiRequest&)>;

  explicit SendQueue(std::unique_ptr<Transport> transport, Prepare prepare = {}, std::size_t maxBatch = 32);
  ~SendQueue();
  SendQueue(const SendQueue&) = delete;
  SendQueue& operator=(const SendQueue&) = delete;

  void Start(bool logging, ExceptionHandler onException);
  bool IsRunning() const;
  void Enqueue(ApiRequest request, Completion done);
  // Delivers finished completions; returns how many ran.
  std::size_t Poll();
  // Requests enqueued whose completion has not run yet (waiting, in flight or finished but
  // not yet polled).
  std::size_t UnprocessedCount() const;
  void Pause();
  void Resume();
  // Ends the worker after the batch in flight; requests still waiting are dropped.
  void Stop();
  // Sends what is waiting (a pause is lifted), waits at most `limit` for it to be answered,
  // then stops. True when nothing was left unsent: the app's last writes are not dropped.
  bool Finish(std::chrono::milliseconds limit);

 private:
  struct Item {
    ApiRequest request;
    Completion done;
  };
  void Run();

  std::unique_ptr<Transport> transport_;
  Prepare prepare_;
  std::size_t maxBatch_;
  bool logging_ = false;
  ExceptionHandler onException_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;  // the worker has nothing waiting and nothing in flight
  std::deque<Item> waiting_;
  std::size_t unprocessed_ = 0;
  bool running_ = false;
  bool paused_ = false;
  bool stopping_ = false;
  bool inFlight_ = false;
  std::thread worker_;
  CompletionInbox inbox_;
};

}  // namespace mageborn::backend
