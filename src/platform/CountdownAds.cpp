/*
 * Plays a full-screen picture with a countdown in place of a rewarded video and reports how it
 * ended. Show builds the screen under a new object in the persistent scene, whose overlay
 * component counts down in Update. The time running out, the skip button and a pending failure all
 * meet in the overlay's End, which hands the result to Ended and from there to the caller's
 * callback. The two objects point at each other through owner and overlay_, so whichever goes
 * first must clear the other's pointer.
 */
#include "platform/CountdownAds.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"

namespace mageborn::platform {

namespace {
// Above the game's popups: nothing of the game may be pressed while the ad plays.
constexpr int kAdCanvasOrder = 1100;
}  // namespace

// An overlay can outlive this object; with owner null its Update returns at once and its OnDestroy
// leaves the freed memory alone.
CountdownAds::~CountdownAds() {
  if (overlay_ != nullptr) overlay_->owner = nullptr;
}

void CountdownAds::Show(const std::string& placementId, std::function<void(AdShowResult)> done) {
  if (overlay_ != nullptr) {
    // One ad at a time; a second request while one plays is refused, not queued.
    engine::Log::Warning("Rewarded ad {} asked for while another plays", placementId);
    // Answers inside this call, before Show returns, and leaves done_ alone, since it still
    // belongs to the ad that is playing.
    if (done) done(AdShowResult::Failed);
    return;
  }
  using engine::UiStyle;
  done_ = std::move(done);
  engine::GameObject& root = engine_.scenes().persistentScene().CreateGameObject("CountdownAd");
  root.AddComponent<engine::Canvas>().sortOrder = kAdCanvasOrder;
  auto& overlay = root.AddComponent<CountdownAdOverlay>();
  overlay.owner = this;
  overlay_ = &overlay;
  if (noFill) {
    engine::Log::Info("Rewarded ad {}: no fill", placementId);
    // No screen is built on this path: the bare overlay exists so that its next Update can deliver
    // the failure. Until then IsShowing is true and another request is refused.
    overlay.failPending = true;
    return;
  }
  engine::Log::Info("Rewarded ad {}: showing for {} s", placementId, lengthSeconds);
  overlay.remaining = lengthSeconds;

  engine::GameObject& screen = UiStyle::Node(root.transform(), "AdScreen");
  UiStyle::RectOf(screen).Stretch();
  auto& back = screen.AddComponent<engine::Image>();
  back.color = engine::Color::Rgba8(18, 14, 34);
  engine::GameObject& picture = UiStyle::Node(screen.transform(), "AdPicture");
  UiStyle::RectOf(picture).Place({0.5f, 0.5f}, {0, 20}, {880, 495});
  auto& image = picture.AddComponent<engine::Image>();
  image.sprite = Picture;
  image.fallbackColor = engine::Color::Rgba8(58, 138, 232);
  image.raycastTarget = false;
  engine::Text& title = UiStyle::Label(screen.transform(), "AdTitle", "광고", 30, engine::TextAlignH::Left, true);
  UiStyle::RectOf(title.gameObject()).Place({0, 1}, {24, -18}, {200, 48});
  engine::Text& count = UiStyle::Label(screen.transform(), "AdCountdown", "", 28, engine::TextAlignH::Center, true);
  UiStyle::RectOf(count.gameObject()).Place({0.5f, 0}, {0, 26}, {520, 48});
  overlay.countdown = &count;
  engine::Button& skip = UiStyle::TextButton(screen.transform(), "AdSkipButton", CountdownAdOverlay::SkipText,
                                             {180, 88}, UiStyle::ButtonColor::Grey);
  UiStyle::RectOf(skip.gameObject()).Place({1, 1}, {-20, -16}, {180, 88});
  overlay.Own(skip.onClick.Subscribe([&overlay] { overlay.Skip(); }));
  overlay.remaining = lengthSeconds;
  if (auto* audio = engine_.module<engine::AudioModule>()) audio->PlayEffect(Jingle);
}

// overlay_ is cleared before the callback runs, so IsShowing is already false there and a Show
// made from inside it is accepted.
void CountdownAds::Ended(AdShowResult result) {
  overlay_ = nullptr;
  // Taken out first: the callback may ask for the next ad.
  auto done = std::move(done_);
  done_ = nullptr;
  if (done) done(result);
}

void CountdownAdOverlay::Skip() { End(AdShowResult::Skipped); }

void CountdownAdOverlay::Update() {
  if (owner == nullptr) return;
  if (failPending) {
    End(AdShowResult::Failed);
    return;
  }
  remaining -= engine().time().unscaledDeltaTime();
  if (remaining <= 0) {
    End(AdShowResult::Finished);
    return;
  }
  RefreshText();
}

void CountdownAdOverlay::RefreshText() {
  if (countdown == nullptr) return;
  // Rounded up, so the text starts at the full length and never shows 0: 4.98 s left gives 5 and
  // 0.3 s gives 1, while at 0 or below Update has ended the ad before reaching this.
  const int seconds = static_cast<int>(std::ceil(remaining));
  countdown->text = "보상까지 " + std::to_string(seconds) + "초";
}

void CountdownAdOverlay::End(AdShowResult result) {
  CountdownAds* o = owner;
  // Cleared before Destroy so that OnDestroy finds no owner. Otherwise it could drop done_ before
  // Ended has run it, and the caller would get no answer.
  owner = nullptr;
  scene().Destroy(gameObject());
  if (o != nullptr) o->Ended(result);
}

void CountdownAdOverlay::OnDestroy() {
  // Taken down from outside (the app closing): no callback, whoever asked may be gone already.
  if (CountdownAds* o = owner) {
    owner = nullptr;
    o->overlay_ = nullptr;
    o->done_ = nullptr;
  }
}

}  // namespace mageborn::platform
