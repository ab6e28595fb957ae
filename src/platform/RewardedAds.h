#pragma once

#include <functional>
#include <string>

namespace mageborn::platform {

// How a rewarded video ended, as the ad service reports it.
enum class AdShowResult { Finished, Skipped, Failed };

// The rewarded video service of the phone. `done` runs once per Show, on the main thread, after
// the ad has gone from the screen; an ad the closing app takes down reports nothing.
class RewardedAds {
 public:
  virtual ~RewardedAds() = default;
  virtual void Show(const std::string& placementId, std::function<void(AdShowResult)> done) = 0;
  virtual bool IsShowing() const = 0;
};

}  // namespace mageborn::platform
