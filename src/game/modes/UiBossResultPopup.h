#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/framework/GameTypes.h"

namespace mageborn {

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

class UiRewardList;
struct ContentsResultFrame;

// The raid's end: the damage dealt, the share of the boss's hit points it was and the rewards.
class UiBossResultPopup : public engine::Component {
 public:
  static constexpr const char* Title = "보스전 결과";
  static constexpr const char* ReturnLabel = "돌아가기";

  // The frame's line shows the damage; `remainHpText` the share under it.
  UiBossResultPopup(const ContentsResultFrame& frame, engine::Text& remainHpText);

  engine::GameObject* const rootObject;
  engine::Text* const scoreText;
  engine::Text* const remainHpText;
  UiRewardList* const rewardParent;

  void Initialize(float damagedAmount, float bossRemainHpPer, const std::vector<RewardData>& rewardDatas);
  // The share times 100 with seven decimals.
  static std::string PercentText(float ratio);

  static UiBossResultPopup& Build(engine::Transform& parent);
};

}  // namespace mageborn
