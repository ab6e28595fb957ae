/*
 * Collects frames for one loop's sockets under a lock and writes them out in a single posted
 * Drain.
 */
#include "backend/http/ChatOutlet.h"

#include <boost/asio/post.hpp>

namespace mageborn::backend {

void ChatOutlet::Deliver(boost::asio::any_io_executor loop, std::weak_ptr<ChatSink> sink,
                         const std::shared_ptr<const std::string>& messageJson) {
  bool first = false;
  {
    std::lock_guard lock(mutex_);
    // Compares pointers, not text; holding lastMessage_ keeps its address from being reused.
    if (messageJson != lastMessage_) {
      lastMessage_ = messageJson;
      lastFrame_ = std::make_shared<const std::string>("{\"type\":\"message\",\"message\":" + *messageJson + "}");
    }
    // A non-empty list means a Drain is already posted: three quick deliveries post one.
    first = pending_.empty();
    pending_.emplace_back(std::move(sink), lastFrame_);
  }
  if (first) boost::asio::post(loop, [this] { Drain(); });
}

void ChatOutlet::Drain() {
  std::vector<std::pair<std::weak_ptr<ChatSink>, std::shared_ptr<const std::string>>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(pending_);
  }
  for (auto& [weak, frame] : batch) {
    if (auto sink = weak.lock()) sink->Push(std::move(frame));
  }
}

}  // namespace mageborn::backend
