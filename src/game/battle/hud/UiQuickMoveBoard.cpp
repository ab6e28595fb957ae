/*
 * Fills a hidden panel with one row of stage buttons per theme and puts a button in the corner
 * that opens it. Build creates the nodes, attaches the component and wires the two buttons to Open
 * and Close. Start then reads the stage table, groups the ids by theme and has a
 * UiQuickMoveThemaSet make the cells of each group. Outside the normal field Start hides the root
 * instead and leaves the list empty.
 */
#include "game/battle/hud/UiQuickMoveBoard.h"

#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/battle/hud/UiQuickMoveThemaSet.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/modes/GameManager.h"

namespace mageborn {

void UiQuickMoveBoard::Start() {
  // Null: a field built without the scene flow (tests, tools) has none.
  GameManager* gm = GameManager::InstanceOrNull();
  if (gm != nullptr && !gm->IsNormalField()) {
    // The open button is a child of this root, so it disappears along with the panel.
    gameObject().SetActive(false);
    return;
  }
  // Themes in the order they are first met, stages in sheet order inside each.
  std::vector<int> order;
  // The map sorts by theme number, so the order of first appearance needs its own vector.
  std::map<int, std::vector<int>> groups;
  for (const StageMapData& row : TableManager::Instance().StageMapTable().dataArray) {
    // The test has to come before the next line, whose operator[] creates the entry. Rows with
    // themes 2, 0, 2 give order {2, 0}, with two ids under 2.
    if (!groups.contains(row.mapthema)) order.push_back(row.mapthema);
    groups[row.mapthema].push_back(row.id);
  }
  for (int theme : order) {
    // The row fixes its height from the count while it is built, before it has cells, so the count
    // must match the list given to Initialize.
    UiQuickMoveThemaSet& set = UiQuickMoveThemaSet::Build(*themaSetparent, static_cast<int>(groups[theme].size()));
    set.Initialize(theme, groups[theme]);
    themaSets.push_back(&set);
  }
}

void UiQuickMoveBoard::Open() {
  if (panel != nullptr) panel->SetActive(true);
}

void UiQuickMoveBoard::Close() {
  if (panel != nullptr) panel->SetActive(false);
}

UiQuickMoveBoard& UiQuickMoveBoard::Build(engine::Transform& parent) {
  engine::GameObject& root = engine::UiStyle::Node(parent, "UiQuickMoveBoard");
  engine::UiStyle::RectOf(root).Stretch();
  engine::Button& opener = engine::UiStyle::TextButton(root.transform(), "QuickMoveOpenButton", "스테이지", {150, 88},
                                                       engine::UiStyle::ButtonColor::Green);
  auto& openerRect = engine::UiStyle::RectOf(opener.gameObject());
  openerRect.anchorMin = openerRect.anchorMax = {1, 1};
  openerRect.pivot = {1, 1};
  openerRect.anchoredPosition = {-16, -16};
  if (auto* label = opener.gameObject().GetComponentInChildren<engine::Text>(true)) label->fontSize = 20;
  ButtonSoundPlayer::Attach(opener);

  engine::GameObject& dim = engine::UiStyle::Node(root.transform(), "Panel");
  engine::UiStyle::RectOf(dim).Stretch();
  auto& shade = dim.AddComponent<engine::Image>();
  shade.color = engine::Color{0, 0, 0, 0.55f};
  engine::Image& frame = engine::UiStyle::Panel(dim.transform(), "Frame", {920, 620});
  engine::UiStyle::TitleBand(frame.transform(), "스테이지 이동");
  engine::ScrollRect& list = engine::UiStyle::ScrollList(frame.transform(), "List", {880, 520}, 14);
  auto& listRect = engine::UiStyle::RectOf(list.gameObject());
  listRect.anchoredPosition = {0, -30};
  engine::Button& close = engine::UiStyle::TextButton(frame.transform(), "CloseButton", "닫기", {120, 88},
                                                      engine::UiStyle::ButtonColor::Red);
  auto& closeRect = engine::UiStyle::RectOf(close.gameObject());
  closeRect.anchorMin = closeRect.anchorMax = {1, 1};
  closeRect.pivot = {1, 1};
  closeRect.anchoredPosition = {-8, -8};
  ButtonSoundPlayer::Attach(close);
  // Only the panel starts hidden. The root stays active, which keeps the open button on screen.
  dim.SetActive(false);
  auto& board = root.AddComponent<UiQuickMoveBoard>(Parts{list.content->gameObject().transform(), dim, opener});
  // Both handlers hold the board by reference and must not outlive it, so the board keeps their
  // subscriptions.
  board.Own(opener.onClick.Subscribe([&board] { board.Open(); }));
  board.Own(close.onClick.Subscribe([&board] { board.Close(); }));
  return board;
}

}  // namespace mageborn
