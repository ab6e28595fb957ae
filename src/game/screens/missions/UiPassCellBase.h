#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/reactive/Subscription.h"
#include "game/data/player/PassLadder.h"

namespace mageborn {

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// One step of a pass ladder: what unlocks it, its free reward and its second reward, each with
// its lock, its collected marker and its button. The two ladders differ in what they count and
// in how the second reward is earned; those parts are theirs.
class UiPassCellBase : public engine::Component {
 public:
  static constexpr const char* NotEnoughLevel = "레벨이 부족합니다.";
  static constexpr const char* NotEnoughKills = "몹 처치가 부족합니다.";
  static constexpr const char* AlreadyReceived = "이미 보상을 받았습니다!";
  static constexpr const char* Received = "보상을 수령했습니다!";
  static constexpr const char* RewardDataError = "보상 데이터 오류";
  static constexpr const char* FreeLabel = "무료 받기";

  // One reward's widgets: its picture and amount, its lock, its collected marker and its button.
  struct Reward {
    engine::Image& icon;
    engine::Text& amount;
    engine::GameObject& lock;
    engine::GameObject& marker;
    engine::Button& button;
  };
  struct Parts {
    engine::GameObject& gaugeImage;  // lit once the step is reached
    engine::Text& descriptionText;   // what unlocks the step
    Reward free;
    Reward second;
  };

  explicit UiPassCellBase(const Parts& parts);

  PassInfo passInfo;
  const engine::Ref<engine::Image> itemIcon_free;
  const engine::Ref<engine::Image> itemIcon_ad;
  const engine::Ref<engine::Text> itemAmount_free;
  const engine::Ref<engine::Text> itemAmount_ad;
  const engine::Ref<engine::GameObject> lockIcon_Free;
  const engine::Ref<engine::GameObject> lockIcon_Ad;
  const engine::Ref<engine::GameObject> rewardedObject_Free;
  const engine::Ref<engine::GameObject> rewardedObject_Ad;
  const engine::Ref<engine::GameObject> gaugeImage;
  const engine::Ref<engine::Text> descriptionText;
  const engine::Ref<engine::Button> freeButton;
  const engine::Ref<engine::Button> adButton;
  // The current step's subscriptions; a cell shown again for another step drops them.
  engine::SubscriptionBag disposables;

  void Initialize(const PassInfo& info);
  bool CanGetReward() const;
  bool HasReward(const std::string& key, int id) const;
  virtual void OnClickFreeRewardButton() = 0;
  virtual void OnClickAdRewardButton() = 0;
  void GetFreeReward();

 protected:
  virtual std::string Description() const = 0;
  // The progress value the locks follow.
  virtual engine::Subscription WatchProgress(std::function<void()> changed) = 0;
  // Pays a track through the ladder's rules and says how it went; true when paid.
  static bool Pay(const PassInfo& info, PassLadder::Track track, const char* lockedText);
  static void Alarm(const std::string& text);

  // The row's layout; `secondLabel` is the second reward's button.
  template <typename Cell>
  static Cell& BuildRow(engine::Transform& parent, const char* name, const char* secondLabel) {
    engine::GameObject& root = BuildRoot(parent, name);
    auto& cell = root.AddComponent<Cell>(Lay(root.transform(), secondLabel));
    Wire(cell);
    return cell;
  }

 private:
  static engine::GameObject& BuildRoot(engine::Transform& parent, const char* name);
  static Parts Lay(engine::Transform& row, const char* secondLabel);
  static void Wire(UiPassCellBase& cell);
  void ShowLocks();
  void ShowMarkers();
};

}  // namespace mageborn
