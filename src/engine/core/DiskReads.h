#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace mageborn::engine {

// Every file the engine reads while a game runs (a picture, a font, a sound, a data file) is
// noted here, so a test or a benchmark can show that play reads nothing once a map has loaded.
class DiskReads {
 public:
  // Notes one read, e.g. Note("picture", "images/ui/expand"); a debug log line.
  static void Note(std::string_view kind, std::string_view what);

  // Collects the reads noted while it lives, from any thread.
  class Watch {
   public:
    Watch();
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    std::vector<std::string> reads() const;
    // The reads in one line each, for a failure message.
    std::string ToString() const;

   private:
    mutable std::mutex mutex_;
    std::vector<std::string> reads_;
    Log::Capture capture_;
  };
};

}  // namespace mageborn::engine
