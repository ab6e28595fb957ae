#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "platform/RewardedAds.h"

namespace mageborn::engine {
class Engine;
class Text;
}  // namespace mageborn::engine

namespace mageborn::platform {

class CountdownAdOverlay;

// The desktop stand-in for rewarded video: a full-screen picture of our own with a countdown
// and a skip button, over everything. It runs on game time, so a headless run finishes it after
// its length without waiting on the clock. With `noFill` every request fails, as an ad network
// with nothing to show does.
class CountdownAds : public RewardedAds {
 public:
  static constexpr const char* Picture = "images/ui/ad_showcase";
  static constexpr const char* Jingle = "sounds/Effect_sound/AdJingle";
  static constexpr float DefaultSeconds = 5.0f;

  explicit CountdownAds(engine::Engine& engine) : engine_(engine) {}
  ~CountdownAds() override;

  float lengthSeconds = DefaultSeconds;
  bool noFill = false;

  void Show(const std::string& placementId, std::function<void(AdShowResult)> done) override;
  bool IsShowing() const override { return overlay_ != nullptr; }

 private:
  friend class CountdownAdOverlay;
  void Ended(AdShowResult result);

  engine::Engine& engine_;
  CountdownAdOverlay* overlay_ = nullptr;
  std::function<void(AdShowResult)> done_;
};

// The overlay's clock: counts the ad down and reports how it ended.
class CountdownAdOverlay : public engine::Component {
 public:
  static constexpr const char* SkipText = "건너뛰기";

  CountdownAds* owner = nullptr;
  float remaining = 0;
  engine::Text* countdown = nullptr;

  void Skip();
  // A request that cannot be served still answers on a later frame, as a network would.
  bool failPending = false;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void End(AdShowResult result);
  void RefreshText();
};

}  // namespace mageborn::platform
