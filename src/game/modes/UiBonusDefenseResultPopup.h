#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

class UiRewardList;
struct ContentsResultFrame;

// The defense dungeon's end: how many goblins fell and the gems they were worth (already paid
// when the time ran out; the popup only shows them).
class UiBonusDefenseResultPopup : public engine::Component {
 public:
  static constexpr const char* Title = "소탕 완료";
  static constexpr const char* DoneFormat = " 처치 완료!";
  static constexpr const char* ReturnLabel = "돌아가기";

  explicit UiBonusDefenseResultPopup(const ContentsResultFrame& frame);

  engine::GameObject* const rootObject;
  engine::Text* const description;
  UiRewardList* const rewardParent;

  void Initialize(int defeatEnemiesNum, std::int64_t gems);
  void OnClickReturnButton();

  static UiBonusDefenseResultPopup& Build(engine::Transform& parent);
};

}  // namespace mageborn
