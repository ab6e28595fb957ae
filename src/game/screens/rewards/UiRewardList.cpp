/*
 * Shows a list of rewards as a row of cells, one per reward in list order. Show grows the pool of
 * cells to the longest list seen so far, then fills or hides each one.
 */
#include "game/screens/rewards/UiRewardList.h"

#include "engine/core/GameObject.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiStyle.h"
#include "game/screens/rewards/UiRewardView.h"

namespace mageborn {

void UiRewardList::Show(const std::vector<RewardData>& rewards) {
  while (views.size() < rewards.size()) views.push_back(&UiRewardView::Build(transform()));
  // Walks the whole pool, not just the rewards: with five cells made earlier, two rewards fill
  // cells 0 and 1 and switch off 2 to 4.
  for (std::size_t i = 0; i < views.size(); ++i) {
    views[i]->gameObject().SetActive(i < rewards.size());
    if (i < rewards.size()) views[i]->Initialize(rewards[i]);
  }
}

int UiRewardList::VisibleCount() const {
  int n = 0;
  for (const UiRewardView* v : views) n += v->gameObject().activeSelf() ? 1 : 0;
  return n;
}

UiRewardList& UiRewardList::Build(engine::Transform& parent, engine::Vec2 size) {
  using engine::UiStyle;
  engine::GameObject& root = UiStyle::Node(parent, "UiRewardList");
  UiStyle::RectOf(root).sizeDelta = size;
  auto& row = root.AddComponent<engine::HorizontalLayoutGroup>();
  row.spacing = 12;
  row.childAlignment = engine::ChildAlignment::MiddleCenter;
  return root.AddComponent<UiRewardList>();
}

}  // namespace mageborn
