#pragma once

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

class UiRewardList;

// The tower's part of the entry popup: the floor to fight next and what it pays, or that every
// floor is cleared.
class InfiniteTowerEnterView : public engine::Component {
 public:
  static constexpr const char* AllClearText = "아직 발견되지 않은 구역 입니다.";

  struct Parts {
    UiRewardList& dungeonRewardView;
    engine::Text& currentStageText;
    engine::GameObject& normalRoot;  // the floor's reward, hidden once all are cleared
    engine::GameObject& allClearRoot;
  };

  explicit InfiniteTowerEnterView(const Parts& parts);

  UiRewardList* const dungeonRewardView;
  engine::Text* const currentStageText;
  engine::GameObject* const normalRoot;
  engine::GameObject* const allClearRoot;

  static bool IsAllClear();
  void Refresh();

  static InfiniteTowerEnterView& Build(engine::Transform& parent);

 protected:
  void OnEnable() override { Refresh(); }
};

}  // namespace mageborn
