/*
 * Builds the status screen, with three tabbed lists of upgrade cells on the left and the player's
 * name line, counters and stats on the right. Build makes the empty lists and the side panel;
 * Start later fills the lists from the status table and subscribes to the level and the level
 * rank. Both subscriptions end in ShowNameLine, which combines the level it is given with the last
 * rank kept in levelRank_. The stat text is refreshed each time the screen is enabled.
 */
#include "game/screens/growth/UiStatusBoard.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/screens/growth/UiPlayerStatBoard.h"
#include "game/screens/growth/UiStatusIndicator.h"
#include "game/screens/growth/UiStatusUpgradeCell.h"
#include "game/screens/shell/SeletableTab.h"
#include "game/screens/social/RankManager.h"
#include "game/startup/PlayerData.h"

namespace mageborn {

namespace {

using engine::UiStyle;

constexpr engine::Vec2 kSize = UiGrowthScreen::FullSize;
// Wide enough for the tab row above it: three tabs of 244 at steps of 252 span 748.
constexpr engine::Vec2 kList{760, 492};

}  // namespace

UiStatusBoard::UiStatusBoard(const Frame& frame, const Parts& parts)
    : UiGrowthScreen(frame),
      goldAbilParent(&parts.goldAbilParent),
      skillPointAbilParent(&parts.skillPointAbilParent),
      memoryParent(&parts.memoryParent),
      nameLine(&parts.nameLine),
      tabs(&parts.tabs),
      statBoard(&parts.statBoard) {}

// Makes one cell for each active row, in table order, which is also the order within each list.
void UiStatusBoard::Start() {
  for (const StatusSettingData& row : TableManager::Instance().StatusTable().dataArray) {
    if (!row.active) continue;
    // 0 goes to the gold list, 1 to the stat point list, and every other value to the memory list.
    engine::Transform* parent = row.statuswhere == 0   ? goldAbilParent
                                : row.statuswhere == 1 ? skillPointAbilParent
                                                       : memoryParent;
    if (parent == nullptr) continue;
    UiStatusUpgradeCell& cell = UiStatusUpgradeCell::Build(*parent);
    cell.Initialize(row);
    cells.push_back(&cell);
  }
  if (RankManager::IsInstance()) {
    RankManager& ranks = RankManager::Instance();
    // A rank that is already known is taken over at once, so the name line need not wait for the
    // request below. Ranks of 0 or less count as no rank.
    if (const RankManager::Entry& known = ranks.MyRankInfo().at(RankType::Level); known && known->Rank > 0)
      levelRank_ = known->Rank;
    Own(ranks.WhenMyLevelRankLoadComplete.Subscribe([this](const RankManager::Entry& entry) {
      // An answer without an entry (or with a rank that is none) keeps the last line.
      if (!entry || entry->Rank <= 0) return;
      // Kept in the member so that a later level change still writes the rank.
      levelRank_ = entry->Rank;
      ShowNameLine(DatabaseManager::Instance().statusTable.Value(StatusTable::Level));
    }));
    // Sent after subscribing, so that even an immediate answer is heard. Of the three answers,
    // this screen listens to the level rank's.
    ranks.RequestMyLevelRank();
    ranks.RequestMyBossRank();
    ranks.RequestInfinityTowerRank();
  }
  // Each level change rewrites the whole line with the rank kept so far.
  Own(DatabaseManager::Instance().statusTable.GetTableData(StatusTable::Level)->Subscribe([this](int level) {
    ShowNameLine(level);
  }));
}

// Brings the screen in front of its siblings and rereads the stats, which may have changed while
// it was hidden.
void UiStatusBoard::OnEnable() {
  transform().SetAsLastSibling();
  if (statBoard != nullptr) statBoard->Refresh();
}

// Level 12 with rank 3 gives "Lv:12 ", the nickname and " (3등)"; without a rank above 0 the
// brackets are left out. Without PlayerData the nickname is empty.
void UiStatusBoard::ShowNameLine(int level) {
  const std::string nickname = PlayerData::IsInstance() ? PlayerData::Instance().NickName : std::string();
  if (!nameLine) return;
  std::string line = "Lv:" + std::to_string(level) + " " + nickname;
  if (levelRank_ > 0) line += " (" + std::to_string(levelRank_) + "등)";
  nameLine->text = line;
}

// Goes through the cells one by one and returns the first match. The result is null before Start
// has made the cells, and for a row that is inactive or absent.
UiStatusUpgradeCell* UiStatusBoard::Find(const std::string& key) const {
  for (UiStatusUpgradeCell* c : cells) {
    if (c->statusData != nullptr && c->statusData->key == key) return c;
  }
  return nullptr;
}

// Parts are created before the component that refers to them: the tab switcher, the name line and
// the stat board all come before AddScreen.
UiStatusBoard& UiStatusBoard::Build(engine::Transform& parent) {
  const Frame frame = BuildEmptyFrame(parent, "UiStatusBoard", Title, kSize);
  engine::Transform& panel = frame.panel.transform();

  // Tabs across the top of the list, one page per currency.
  const char* tabLabels[] = {"골드", "스탯 포인트", "기억의 조각"};
  // The four lists are filled in step, so one index means the same tab, picture, page and parent.
  // The order must match the three parents passed to the board below.
  std::vector<engine::Transform*> parents;
  std::vector<engine::Button*> tabButtons;
  std::vector<engine::Image*> tabImages;
  std::vector<engine::GameObject*> pages;
  for (int i = 0; i < 3; ++i) {
    engine::Button& tab = UiStyle::TextButton(panel, std::string("Tab_") + tabLabels[i], tabLabels[i], {244, 66},
                                              UiStyle::ButtonColor::Purple);
    // The tabs start at 20, 272 and 524, which leaves 8 between them.
    UiStyle::RectOf(tab.gameObject()).Place({0, 1}, {20 + i * 252.f, -80}, {244, 66});
    if (auto* label = tab.gameObject().GetComponentInChildren<engine::Text>(true)) label->fontSize = 24;
    tabButtons.push_back(&tab);
    tabImages.push_back(tab.gameObject().GetComponent<engine::Image>());
    engine::ScrollRect& list = UiStyle::ScrollList(panel, std::string("List_") + tabLabels[i], kList, 8);
    // All three lists take the same place; which of them is seen is left to the tab switcher.
    UiStyle::RectOf(list.gameObject()).Place({0, 1}, {20, -160}, kList);
    pages.push_back(&list.gameObject());
    // Cells belong under the scrolling content, not under the list's own frame.
    parents.push_back(&list.content->gameObject().transform());
  }
  auto& tabs = panel.gameObject().AddComponent<SeletableTab>(std::move(tabImages), std::move(pages));

  // The player's side: name line, what is left to spend, and every stat.
  engine::GameObject& side = UiStyle::Node(panel, "PlayerSide");
  UiStyle::RectOf(side).Place({1, 1}, {-20, -80}, {410, 572});
  UiStyle::InsetFrame(side);
  engine::Text& name = UiStyle::Label(side.transform(), "NameLine", "", 24, engine::TextAlignH::Left, true);
  UiStyle::RectOf(name.gameObject()).Place({0, 1}, {16, -8}, {380, 36});
  name.color = UiStyle::kGold;
  // A long nickname with a high level and rank shrinks rather than leave the panel.
  name.bestFit = true;
  name.bestFitMin = 16;
  struct Counter {
    const char* prefix;
    const char* key;
  };
  const Counter counters[] = {{"남은 스탯 포인트 : ", StatusTable::StatPoint}, {"기억의 조각 : ", StatusTable::Memory}};
  float y = -44;
  for (const Counter& c : counters) {
    engine::Text& text =
        UiStyle::Label(side.transform(), std::string("Counter_") + c.key, "", 20, engine::TextAlignH::Left, true);
    UiStyle::RectOf(text.gameObject()).Place({0, 1}, {16, y}, {380, 30});
    // Each counter gets its own indicator with a key and a prefix, so the board keeps no pointer
    // to these texts.
    text.gameObject().AddComponent<UiStatusIndicator>(text, c.key, c.prefix);
    y -= 30;
  }
  engine::Text& stats = UiStyle::Label(side.transform(), "StatText", "", 15, engine::TextAlignH::Left);
  stats.alignV = engine::TextAlignV::Top;
  // The counters sit at -44 and -74 and are 30 high, so they end at 104; the 112 kept free at the
  // top starts the stats below them.
  UiStyle::RectOf(stats.gameObject()).Stretch(16, 8, 12, 112);
  auto& statBoard = stats.gameObject().AddComponent<UiPlayerStatBoard>(stats);
  auto& board = AddScreen<UiStatusBoard>(frame, Parts{*parents[0], *parents[1], *parents[2], name, tabs, statBoard});
  // i is captured by value for each button, while tabs refers to the component on the panel and
  // not to a local copy.
  for (int i = 0; i < 3; ++i) board.Own(tabButtons[i]->onClick.Subscribe([&tabs, i] { tabs.OnSelect(i); }));
  ButtonSoundPlayer::AttachAll(board.transform());
  return board;
}

}  // namespace mageborn
