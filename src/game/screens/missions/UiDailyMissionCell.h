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

  struct Parts {
    engine::Text& title;
    engine::Text& gaugeText;  // the counter against the requirement
    engine::Text& rewardNum;  // the gems the collect button pays now
    engine::Button& getButton;
  };

  explicit UiDailyMissionCell(const Parts& parts);

  const engine::Ref<engine::Text> title;
  const engine::Ref<engine::Text> gaugeText;
  const engine::Ref<engine::Text> rewardNum;
  const engine::Ref<engine::Button> getButton;
  const DailyMissionData* tableData = nullptr;
  int getAmountFactor = 0;

  void Initialize(const DailyMissionData& row);
  void OnClickGetButton();

  static UiDailyMissionCell& Build(engine::Transform& parent);

 protected:
  void OnEnable() override;

 private:
  void Show();
  bool subscribed_ = false;
  bool collectable_ = false;
};

}  // namespace mageborn
