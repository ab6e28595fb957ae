#pragma once

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Button;
class Text;
}  // namespace engine

struct DailyMissionData;

// One mission: its counter against the requirement and the collect button, which pays every
// whole multiple of the requirement at once and keeps the rest.
class UiDailyMissionCell : public engine::Component {
 public:
  static constexpr const char* GetLabel = "받기";

  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> gaugeText;
  engine::Ref<engine::Text> rewardNum;
  engine::Ref<engine::Button> getButton;
  const DailyMissionData* tableData = nullptr;
  int getAmountFactor = 0;

  void Initialize(const DailyMissionData& row);
  void OnClickGetButton();
  // Rewards the counter pays for now: 0 for a requirement of 0 or less.
  static int Factor(int counter, int require) { return require > 0 && counter >= require ? counter / require : 0; }

  static UiDailyMissionCell& Build(engine::Transform& parent);

 protected:
  void OnEnable() override;

 private:
  void Show();
  bool subscribed_ = false;
};

}  // namespace mageborn
