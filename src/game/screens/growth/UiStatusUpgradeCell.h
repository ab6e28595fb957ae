#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/screens/growth/StatusUpgrade.h"

namespace mageborn {

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

// One stat row of the stat screen: level, what the next level gives, the price, and the
// upgrade button, bought once per press and repeatedly while held (first repeat after
// 1 second, then every 0.02 seconds while each purchase succeeds). One delayed save follows
// the end of each hold.
class UiStatusUpgradeCell : public engine::Component {
 public:
  static constexpr double FirstRepeatWait = 1.0;
  static constexpr double RepeatWait = 0.02;
  static constexpr const char* UpgradeLabel = "업그레이드";
  static constexpr const char* MaxLevelLabel = "최고레벨";

  struct Parts {
    engine::Image& statusIcon;
    engine::Text& levelText;
    engine::Text& statusNameText;
    engine::Text& descriptionText;
    engine::Text& priceText;
    engine::Text* upgradeText;  // the button's label
    engine::Button& upgradeButton;
    engine::GameObject& coinIcon;    // beside a price in gold
    engine::GameObject& memoryIcon;  // beside a price in memory fragments
  };

  explicit UiStatusUpgradeCell(const Parts& parts);

  const StatusSettingData* statusData = nullptr;
  const engine::Ref<engine::Image> statusIcon;
  const engine::Ref<engine::Text> levelText;
  const engine::Ref<engine::Text> statusNameText;
  const engine::Ref<engine::Text> descriptionText;
  const engine::Ref<engine::Text> priceText;
  const engine::Ref<engine::Text> upgradeText;
  const engine::Ref<engine::Button> upgradeButton;
  const engine::Ref<engine::GameObject> coinIcon;
  const engine::Ref<engine::GameObject> memoryIcon;
  std::optional<double> upgradePrice_gold;

  void Initialize(const StatusSettingData& row);
  void PointerDown();
  void PointerUp();
  bool UpgradeStatus();
  bool CanUpgrade(bool showPopup);
  bool IsMaxLevel() const;
  void SyncToServer();
  bool holding() const { return holding_; }

  // "v->w", "v(MAX)", and the percentage form with two decimals ("1.00%->2.00%").
  static std::string Description(bool percent, float value, float next, bool maxLevel);

  static UiStatusUpgradeCell& Build(engine::Transform& parent);

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static engine::Routine Hold(UiStatusUpgradeCell* self);
  void ShowLevel(int level);
  void RefreshButton();
  void EndHold();

  std::optional<StatusUpgrade> upgrade_;
  engine::RoutineHandle holdRoutine_;
  bool holding_ = false;
  int boughtThisHold_ = 0;
};

}  // namespace mageborn
