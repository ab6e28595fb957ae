#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/screens/growth/UiGrowthScreen.h"
#include "game/screens/social/RankInfo.h"

namespace mageborn {

namespace engine {
class Text;
}

namespace backend {
class BackendResult;
}

class SeletableTab;
class UiRankView;
class UiTopRankerView;

// The ranking screen: one board per ranking (level, boss, tower) on its tabs, each showing the
// top 100 from the back-end with the three leaders drawn above, and the player's own row
// under the list. Boards reload every time they are shown; an answer for a board no longer
// shown is dropped.
class UiRankBoard : public UiGrowthScreen {
 public:
  static constexpr int Count = 100;
  static constexpr const char* TabLabels[] = {"레벨", "보스", "지하던전"};
  // Rows built a frame while the first answer is awaited.
  static constexpr int RowsPerFrame = 25;

  // The frame's title names the board shown.
  struct Parts {
    SeletableTab& tabs;
    UiTopRankerView& topRankers;
    engine::GameObject& listObject;
    engine::Transform& rankViewParent;  // where the list's rows are made
    engine::GameObject& failObject;
    engine::GameObject& noDataObject;
    engine::GameObject& loadingMask;
    UiRankView& myRankView;
  };

  UiRankBoard(const Frame& frame, const Parts& parts);

  RankType boardType = RankType::Level;
  const engine::Ref<engine::Text> title;
  engine::Transform* const rankViewParent;
  const engine::Ref<engine::GameObject> listObject;
  UiRankView* const myRankView;
  std::vector<UiRankView*> rankViewContainer;
  const engine::Ref<engine::GameObject> loadingMask;
  const engine::Ref<engine::GameObject> failObject;
  const engine::Ref<engine::GameObject> noDataObject;
  UiTopRankerView* const topRankers;
  SeletableTab* const tabs;

  static std::string TitleOf(RankType type);
  void Show(RankType type);
  // What the answers do, open for tests that feed rows directly.
  void WhenListLoaded(const backend::BackendResult& result);
  void WhenMyRankLoaded(RankType type, const std::optional<RankInfo>& entry);
  // True once the rows are built and every look of a row and a leader has been drawn once.
  bool prepared() const { return prepared_; }

  static UiRankBoard& Build(engine::Transform& parent);

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  // While the first answer is awaited: builds the rows a few a frame, then draws them and the
  // leader cells once as a rehearsal (nothing shows), so the frame that shows the answer only
  // sets the new names and scores.
  static engine::Routine Prepare(UiRankBoard* self);
  UiRankView& AddRow();
  static void Rehearse(engine::GameObject& object, bool on);
  void EndRehearsal();
  void Reload();
  void FillMyRank(const std::optional<RankInfo>& entry);
  std::uint64_t request_ = 0;
  bool pendingList_ = false;
  bool pendingMine_ = false;
  bool started_ = false;
  bool prepared_ = false;
  std::vector<engine::GameObject*> rehearsed_;  // shown only for the rehearsal
  std::vector<engine::Text*> warmed_;           // set only for the rehearsal
};

}  // namespace mageborn
