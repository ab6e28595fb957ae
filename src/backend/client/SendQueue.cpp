/*
 * Sends queued requests from one worker thread and returns their results through inbox_. Enqueue
 * wakes the worker, which takes up to maxBatch_ items, prepares and sends them, then posts one
 * completion per item for Poll to run on its caller's thread. The mutex guards the queue, the
 * state flags and unprocessed_, which counts a request from Enqueue until its completion is run.
 * Finish gives the queue time to empty before stopping, while Stop drops what is still waiting.
 */
#include "backend/client/SendQueue.h"

#include <chrono>
#include <exception>
#include <vector>

#include <spdlog/spdlog.h>

namespace mageborn::backend {

SendQueue::SendQueue(std::unique_ptr<Transport> transport, Prepare prepare, std::size_t maxBatch)
    : transport_(std::move(transport)), prepare_(std::move(prepare)), maxBatch_(maxBatch == 0 ? 1 : maxBatch) {}

SendQueue::~SendQueue() { Stop(); }

void SendQueue::Start(bool logging, ExceptionHandler onException) {
  std::lock_guard lock(mutex_);
  // While running, a second Start changes nothing, not even the logging flag or the handler.
  if (running_) return;
  logging_ = logging;
  onException_ = std::move(onException);
  stopping_ = false;
  running_ = true;
  worker_ = std::thread([this] { Run(); });
}

bool SendQueue::IsRunning() const {
  std::lock_guard lock(mutex_);
  return running_;
}

void SendQueue::Enqueue(ApiRequest request, Completion done) {
  {
    std::lock_guard lock(mutex_);
    waiting_.push_back({std::move(request), std::move(done)});
    ++unprocessed_;
  }
  wake_.notify_one();
}

std::size_t SendQueue::Poll() {
  ExceptionHandler handler;
  {
    std::lock_guard lock(mutex_);
    // Copied so that Drain runs without mutex_. The completions lock it themselves, so holding it
    // here would deadlock.
    handler = onException_;
  }
  return inbox_.Drain(handler);
}

std::size_t SendQueue::UnprocessedCount() const {
  std::lock_guard lock(mutex_);
  return unprocessed_;
}

void SendQueue::Pause() {
  std::lock_guard lock(mutex_);
  paused_ = true;
}

void SendQueue::Resume() {
  {
    std::lock_guard lock(mutex_);
    paused_ = false;
  }
  wake_.notify_one();
}

void SendQueue::Stop() {
  std::thread worker;
  {
    std::lock_guard lock(mutex_);
    if (!running_) return;
    stopping_ = true;
    running_ = false;
    // Dropped requests never get a completion, so they are subtracted here. With 5 unprocessed and
    // 3 still waiting, 2 remain for Poll to count down.
    unprocessed_ -= waiting_.size();
    waiting_.clear();
    // Moved out so the join happens unlocked: the worker needs mutex_ to finish its current batch,
    // and Stop waits for that batch.
    worker.swap(worker_);
  }
  wake_.notify_one();
  if (worker.joinable()) worker.join();
}

void SendQueue::Run() {
  for (;;) {
    std::vector<Item> batch;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || (!paused_ && !waiting_.empty()); });
      if (stopping_) return;
      while (!waiting_.empty() && batch.size() < maxBatch_) {
        batch.push_back(std::move(waiting_.front()));
        waiting_.pop_front();
      }
      // Set under the same lock as the removals, so Finish cannot see an empty queue and miss the
      // batch just taken.
      inFlight_ = true;
    }
    std::vector<ApiRequest> requests;
    requests.reserve(batch.size());
    for (auto& item : batch) {
      // Runs on the worker just before sending, so changes it makes reflect the state at that time
      // and not at Enqueue.
      if (prepare_) prepare_(item.request);
      requests.push_back(item.request);
    }
    const auto started = std::chrono::steady_clock::now();
    std::vector<ApiResponse> responses;
    try {
      responses = requests.size() == 1 ? std::vector<ApiResponse>{transport_->Send(requests[0])}
                                       : transport_->SendBatch(requests);
    } catch (const std::exception& e) {
      // With no responses left, each item of the batch falls through to the "no response" failure
      // below and still gets its completion.
      responses.clear();
      if (onException_) inbox_.Post([handler = onException_, what = std::string(e.what())] { handler(what); });
    }
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    for (std::size_t i = 0; i < batch.size(); ++i) {
      BackendResult result = i < responses.size() ? BackendResult::FromResponse(responses[i])
                                                  : BackendResult::TransportFailure("no response");
      if (logging_) {
        spdlog::debug("send queue {} {} -> {} ({} in batch, {:.1f} ms)", batch[i].request.method, batch[i].request.path,
                      result.GetStatusCode(), batch.size(), ms);
      }
      inbox_.Post([this, done = std::move(batch[i].done), result = std::move(result)] {
        {
          // Counted down before done runs, so a completion that reads UnprocessedCount no longer
          // includes itself, and one that throws is still counted.
          std::lock_guard lock(mutex_);
          --unprocessed_;
        }
        if (done) done(result);
      });
    }
    {
      std::lock_guard lock(mutex_);
      inFlight_ = false;
    }
    idle_.notify_all();
  }
}

bool SendQueue::Finish(std::chrono::milliseconds limit) {
  bool sent = false;
  {
    std::unique_lock lock(mutex_);
    // Without a worker nothing more will be sent, so the answer is simply whether anything is
    // waiting.
    if (!running_) return waiting_.empty();
    // A paused queue would not empty, so the pause is lifted before waiting.
    paused_ = false;
    wake_.notify_one();
    // True means the worker has handled every batch, not that the requests succeeded; their
    // completions still need a Poll. On timeout, Stop drops the rest.
    sent = idle_.wait_for(lock, limit, [this] { return waiting_.empty() && !inFlight_; });
  }
  Stop();
  return sent;
}

}  // namespace mageborn::backend
