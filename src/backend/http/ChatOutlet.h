#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <boost/asio/any_io_executor.hpp>

namespace mageborn::backend {

// A chat socket as its loop's outlet sees it.
class ChatSink {
 public:
  virtual ~ChatSink() = default;
  // On the sink's own loop.
  virtual void Push(std::shared_ptr<const std::string> frame) = 0;
};

// Hands chat lines to the sockets of one event loop. A line for thousands of sockets is one
// handler on the loop, not one per socket, and its frame is made once: the sending thread only
// notes who is to get it, the loop writes them all out.
class ChatOutlet {
 public:
  // From any thread. `messageJson` is shared by every subscriber of one line.
  void Deliver(boost::asio::any_io_executor loop, std::weak_ptr<ChatSink> sink,
               const std::shared_ptr<const std::string>& messageJson);

 private:
  void Drain();

  std::mutex mutex_;
  std::vector<std::pair<std::weak_ptr<ChatSink>, std::shared_ptr<const std::string>>> pending_;
  std::shared_ptr<const std::string> lastMessage_, lastFrame_;
};

}  // namespace mageborn::backend
