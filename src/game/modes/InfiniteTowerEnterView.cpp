/*
 * Shows which tower floor comes next and its reward, or a notice once the tower is finished. Build
 * lays out both states and fills in neither, so the stage text stays empty until Refresh picks one
 * from the player's progress and the tower sheet.
 */
#include "game/modes/InfiniteTowerEnterView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/CommonString.h"
#include "game/framework/PopupManager.h"
#include "game/modes/InfiniteTowerManager.h"
#include "game/screens/rewards/UiRewardList.h"

namespace mageborn {

// The floor counts from 0, so with 100 rows floor 99 is the last to fight and 100 means all are
// cleared. It reads the sheet without a check, so the tables must exist; Refresh makes sure of
// that first.
bool InfiniteTowerEnterView::IsAllClear() {
  return InfiniteTowerManager::CurrentFloor() >=
         static_cast<int>(TableManager::Instance().TowerTable().dataArray.size());
}

void InfiniteTowerEnterView::Refresh() {
  // Without the player's data or the sheets the view keeps what it last showed.
  if (!DatabaseManager::IsInstance() || !TableManager::IsInstance()) return;
  const bool done = IsAllClear();
  allClearRoot->SetActive(done);
  normalRoot->SetActive(!done);
  if (done) {
    currentStageText->text = AllClearText;
    return;
  }
  const int floorIdx = InfiniteTowerManager::CurrentFloor();
  currentStageText->text = std::to_string(floorIdx + 1) + "층 도전";
  // Looked up by id, while IsAllClear compares with the row count, so a gap in the sheet's ids can
  // still end in the notice below.
  const TowerTableData* floor = TableManager::Instance().TowerTableData().Find(floorIdx);
  if (floor == nullptr) {
    PopupManager::Instance().ShowConfirmPopup(CommonString::Notice,
                                              InfiniteTowerManager::BadFloorIdx + std::to_string(floorIdx), {}, true);
    return;
  }
  dungeonRewardView->Show({RewardData{static_cast<Item_Type>(floor->rewardtype), floor->rewardvalue}});
}

InfiniteTowerEnterView::InfiniteTowerEnterView(const Parts& parts)
    : dungeonRewardView(&parts.dungeonRewardView),
      currentStageText(&parts.currentStageText),
      normalRoot(&parts.normalRoot),
      allClearRoot(&parts.allClearRoot) {}

InfiniteTowerEnterView& InfiniteTowerEnterView::Build(engine::Transform& parent) {
  using engine::UiStyle;
  engine::GameObject& root = UiStyle::Node(parent, "InfiniteTowerEnterView");
  // The reward area starts 44 down and is 132 tall, which fills the 176 exactly.
  UiStyle::RectOf(root).sizeDelta = {580, 176};
  engine::Text& stage = UiStyle::Label(root.transform(), "CurrentStage", "", 28, engine::TextAlignH::Center, true);
  stage.color = UiStyle::kGold;
  UiStyle::RectOf(stage.gameObject()).Place({0.5f, 1}, {0, 0}, {580, 40});
  engine::GameObject& normal = UiStyle::Node(root.transform(), "NormalRoot");
  UiStyle::RectOf(normal).Place({0.5f, 1}, {0, -44}, {580, 132});
  UiRewardList& rewards = UiRewardList::Build(normal.transform(), {580, 132});
  UiStyle::RectOf(rewards.gameObject()).Stretch();
  // The label's own object serves as the all-clear root, so switching it off hides the text.
  engine::Text& allClear =
      UiStyle::Label(root.transform(), "AllClearRoot", "모든 층을 정복했습니다.", 22, engine::TextAlignH::Center);
  UiStyle::RectOf(allClear.gameObject()).Place({0.5f, 1}, {0, -60}, {580, 40});
  return root.AddComponent<InfiniteTowerEnterView>(Parts{rewards, stage, normal, allClear.gameObject()});
}

}  // namespace mageborn
