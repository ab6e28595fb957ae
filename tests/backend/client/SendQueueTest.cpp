/*
 * Drives a SendQueue against a scripted transport and checks ordering, batching, pausing, error
 * reporting and both ways of ending. Each test gives the transport to the queue but keeps a raw
 * pointer to it, which is good only while the queue lives. Requests enter through Enqueue, pass
 * through SendBatch on the queue's worker, and come back as callbacks when the test thread calls
 * Poll. Tests that need a request in flight set hold before Start, wait with WaitSeen until the
 * worker is inside SendBatch, and later call Release.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "backend/client/SendQueue.h"

namespace mageborn::backend {
namespace {

// Answers each request with its path as body; records batches and can hold the worker.
class RecordingTransport : public Transport {
 public:
  ApiResponse Send(const ApiRequest& r) override { return SendBatch({r})[0]; }
  // The batch is recorded before the wait on hold, so WaitSeen can return while the worker is
  // still stuck here. That is how a test knows a request is in flight.
  std::vector<ApiResponse> SendBatch(const std::vector<ApiRequest>& requests) override {
    {
      std::unique_lock lock(mutex);
      batches.push_back(requests.size());
      for (const auto& r : requests) seen.push_back(r.path);
      cv.notify_all();
      // Waiting gives up the mutex, so WaitSeen, Release and the test can go on while the worker
      // is held.
      cv.wait(lock, [this] { return !hold; });
    }
    // The exchange clears the flag as it reads it, so one setting makes one batch fail and the
    // next is answered as usual.
    if (throwNext.exchange(false)) throw std::runtime_error("socket exploded");
    std::vector<ApiResponse> out;
    // The path is wrapped in quotes to make the body a JSON string, so GetJson().AsString() gives
    // the path back.
    for (const auto& r : requests) out.push_back(ApiResponse{200, "\"" + r.path + "\"", {}});
    return out;
  }
  // Counts requests, not batches. It returns after five seconds even if n was not reached, and
  // leaves it to the caller's checks to notice.
  void WaitSeen(std::size_t n) {
    std::unique_lock lock(mutex);
    cv.wait_for(lock, std::chrono::seconds(5), [&] { return seen.size() >= n; });
  }
  void Release() {
    std::lock_guard lock(mutex);
    hold = false;
    cv.notify_all();
  }
  std::mutex mutex;
  std::condition_variable cv;
  std::vector<std::size_t> batches;
  std::vector<std::string> seen;
  bool hold = false;
  std::atomic<bool> throwNext{false};
};

ApiRequest Req(int i) { return ApiRequest{"GET", "/r" + std::to_string(i), {}, {}, {}, {}}; }

// Polls like the game's frame loop until `pred` holds or two seconds pass.
template <class Pred>
bool PollUntil(SendQueue& q, Pred pred) {
  for (int i = 0; i < 2000 && !pred(); ++i) {
    q.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return pred();
}

TEST(SendQueue, RunsInOrderAndDeliversOnlyInPollOnThePollingThread) {
  auto owned = std::make_unique<RecordingTransport>();
  RecordingTransport* t = owned.get();
  SendQueue q(std::move(owned));
  q.Start(false, {});
  std::vector<std::string> done;
  const auto main = std::this_thread::get_id();
  bool offThread = false;
  for (int i = 0; i < 40; ++i) {
    q.Enqueue(Req(i), [&](const BackendResult& r) {
      // Or-ing keeps the flag set, so a single delivery on another thread out of the 40 is enough
      // to fail the test.
      offThread |= std::this_thread::get_id() != main;
      done.push_back(r.GetJson().AsString());
    });
  }
  t->WaitSeen(40);
  // WaitSeen only proves the last request reached the transport; the pause gives its answer time
  // to get back into the queue.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // Everything has run on the worker, yet nothing is delivered and nothing counts as processed.
  EXPECT_TRUE(done.empty());
  EXPECT_EQ(q.UnprocessedCount(), 40u);
  ASSERT_TRUE(PollUntil(q, [&] { return done.size() == 40; }));
  EXPECT_EQ(q.UnprocessedCount(), 0u);
  EXPECT_FALSE(offThread);
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(t->seen[i], "/r" + std::to_string(i));
    EXPECT_EQ(done[i], "/r" + std::to_string(i));
  }
}

TEST(SendQueue, RequestsWaitingBehindOneInFlightGoOutAsOneBatch) {
  auto owned = std::make_unique<RecordingTransport>();
  RecordingTransport* t = owned.get();
  // Set before Start, while no worker can be reading the plain bool.
  t->hold = true;
  SendQueue q(std::move(owned));
  q.Start(false, {});
  int completed = 0;
  q.Enqueue(Req(0), [&](const BackendResult&) { ++completed; });
  // Without this wait the worker could pick up request 0 together with later ones, and the batch
  // sizes checked below would vary.
  t->WaitSeen(1);
  for (int i = 1; i <= 19; ++i) q.Enqueue(Req(i), [&](const BackendResult&) { ++completed; });
  t->Release();
  ASSERT_TRUE(PollUntil(q, [&] { return completed == 20; }));
  EXPECT_EQ(t->batches, (std::vector<std::size_t>{1, 19}));
}

TEST(SendQueue, PauseHoldsRequestsAndResumeSendsThem) {
  auto owned = std::make_unique<RecordingTransport>();
  RecordingTransport* t = owned.get();
  SendQueue q(std::move(owned));
  q.Start(false, {});
  q.Pause();
  int completed = 0;
  for (int i = 0; i < 3; ++i) q.Enqueue(Req(i), [&](const BackendResult&) { ++completed; });
  // Gives the worker time to send something if Pause did not hold it back.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  q.Poll();
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(t->seen.empty());
  EXPECT_EQ(q.UnprocessedCount(), 3u);
  q.Resume();
  EXPECT_TRUE(PollUntil(q, [&] { return completed == 3; }));
}

TEST(SendQueue, ThrowingCallbackAndThrowingTransportReachTheHandlerNotTheGame) {
  auto owned = std::make_unique<RecordingTransport>();
  RecordingTransport* t = owned.get();
  SendQueue q(std::move(owned));
  std::vector<std::string> errors;
  q.Start(false, [&](const std::string& what) { errors.push_back(what); });
  std::vector<std::string> codes;
  // Request 1 is queued behind the throwing callback to show that a throw does not stop later
  // deliveries.
  q.Enqueue(Req(0), [&](const BackendResult&) { throw std::runtime_error("callback bug"); });
  q.Enqueue(Req(1), [&](const BackendResult& r) { codes.push_back(r.GetStatusCode()); });
  ASSERT_TRUE(PollUntil(q, [&] { return codes.size() == 1; }));
  // Set only after the first two requests are done, so the failure can only hit the batch that
  // carries request 2.
  t->throwNext = true;
  q.Enqueue(Req(2), [&](const BackendResult& r) {
    codes.push_back(r.GetStatusCode());
    EXPECT_FALSE(r.IsSuccess());
    EXPECT_EQ(r.GetErrorCode(), "NetworkError");
  });
  ASSERT_TRUE(PollUntil(q, [&] { return codes.size() == 2; }));
  // "200" comes from request 1 and "0" from request 2, whose batch threw; request 0 threw before
  // recording a code.
  EXPECT_EQ(codes, (std::vector<std::string>{"200", "0"}));
  EXPECT_EQ(errors, (std::vector<std::string>{"callback bug", "socket exploded"}));
}

TEST(SendQueue, StopDropsWaitingRequestsAndCountsThemOut) {
  auto owned = std::make_unique<RecordingTransport>();
  RecordingTransport* t = owned.get();
  t->hold = true;
  SendQueue q(std::move(owned));
  q.Start(false, {});
  q.Enqueue(Req(0), {});
  t->WaitSeen(1);
  for (int i = 1; i < 5; ++i) q.Enqueue(Req(i), {});
  // The release comes from a second thread because this one will be inside Stop while the worker
  // is still held in SendBatch.
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    t->Release();
  });
  q.Stop();
  releaser.join();
  q.Poll();
  EXPECT_FALSE(q.IsRunning());
  EXPECT_EQ(q.UnprocessedCount(), 0u);
  // Only /r0 had reached the transport; the four requests behind it were dropped.
  EXPECT_EQ(t->seen.size(), 1u);
}

TEST(SendQueue, FinishSendsWhatIsWaitingEvenWhenPausedThenStops) {
  auto owned = std::make_unique<RecordingTransport>();
  RecordingTransport* t = owned.get();
  t->hold = true;
  SendQueue q(std::move(owned));
  q.Start(false, {});
  q.Enqueue(Req(0), {});
  t->WaitSeen(1);
  // Paused only once /r0 is in flight, so requests 1 to 4 are queued under the pause and Finish
  // has to send them regardless.
  q.Pause();
  for (int i = 1; i < 5; ++i) q.Enqueue(Req(i), {});
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    t->Release();
  });
  EXPECT_TRUE(q.Finish(std::chrono::seconds(5)));
  releaser.join();
  EXPECT_FALSE(q.IsRunning());
  EXPECT_EQ(t->seen, (std::vector<std::string>{"/r0", "/r1", "/r2", "/r3", "/r4"}));
}

TEST(SendQueue, FinishGivesUpAfterItsLimitAndSaysSo) {
  auto owned = std::make_unique<RecordingTransport>();
  RecordingTransport* t = owned.get();
  t->hold = true;
  SendQueue q(std::move(owned));
  q.Start(false, {});
  q.Enqueue(Req(0), {});
  t->WaitSeen(1);
  q.Enqueue(Req(1), {});
  // The worker is held for about 100 ms, well past the 10 ms limit given to Finish, so the limit
  // runs out with /r1 still waiting.
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    t->Release();
  });
  EXPECT_FALSE(q.Finish(std::chrono::milliseconds(10)));
  releaser.join();
  EXPECT_FALSE(q.IsRunning());
  EXPECT_EQ(t->seen.size(), 1u);
}

}  // namespace
}  // namespace mageborn::backend
