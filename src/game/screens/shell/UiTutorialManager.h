#pragma once

#include "engine/reactive/Subscription.h"
#include "game/data/player/TutorialProgress.h"
#include "game/framework/SingletonComponent.h"

namespace mageborn {

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
class UiAnimator;
}  // namespace engine

// The tutorial's panel on the field, in the controls' band so it never covers play: the task
// the chain has reached, its blue-stone reward, and the button that pays it once the task is
// done and moves the chain on.
class UiTutorialManager : public SingletonComponent<UiTutorialManager> {
 public:
  static constexpr const char* RewardButtonLabel = "보상 받기";
  static constexpr const char* RewardSound = "TutorialButton";
  static constexpr float Width = 286;
  static constexpr float Height = 140;
  static constexpr float kButtonWidth = 116;

  struct Parts {
    engine::GameObject& rootObject;
    engine::Text& description;
    engine::Text& rewardText;
    engine::Button& rewardButton;
    engine::UiAnimator& animator;  // the panel's pop when a task appears
  };

  explicit UiTutorialManager(const Parts& parts)
      : SingletonComponent(false),
        rootObject(&parts.rootObject),
        description(&parts.description),
        rewardText(&parts.rewardText),
        rewardButton(&parts.rewardButton),
        animator(&parts.animator) {}

  const int rewardGemNum = 3000;
  const int lastRewardGemNum = 50000;
  engine::GameObject* const rootObject;
  engine::Text* const description;
  engine::Text* const rewardText;
  engine::Button* const rewardButton;
  engine::UiAnimator* const animator;
  bool isAllCleared = false;

  // Marks a task done; reaching level 5 also has the guide explain stats and skill points.
  static void SetClear(TutorialStep step);
  void OnClickReward();
  int RewardFor(int step) const;

  static UiTutorialManager& Build(engine::Transform& canvas);

 protected:
  void Start() override;

 private:
  void Subscribe();
  void Refresh(int step);
  float lastKillCount_ = 0;
};

}  // namespace mageborn
