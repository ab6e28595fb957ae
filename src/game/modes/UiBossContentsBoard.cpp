/*
 * Lays out one card per row of the boss table and passes the player's clicks on to the entry,
 * which carries out entering and sweeping. A click looks its boss up again by id. When the entry
 * accepts the request, the enter and sweep buttons of all cards are locked, since the cards share
 * that one entry. Its whenSettled callback unlocks them, and whenSwept opens the clear board with
 * the rewards. Build has to finish the cards before it creates the component, because the handlers
 * address them by index.
 */
#include "game/modes/UiBossContentsBoard.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/screens/rewards/UiRewardList.h"
#include "game/screens/shell/UiManagerDescription.h"

namespace mageborn {

namespace {
using engine::UiStyle;
constexpr engine::Vec2 kSize{900, 650};
constexpr engine::Vec2 kCard{820, 136};

// Gives null when the table has no row with this id, so both click handlers test the result before
// they use it.
const BossTableData* Row(int id) { return TableManager::Instance().BossTableData().Find(id); }
}  // namespace

void UiBossContentsBoard::Open() {
  rootObject->SetActive(true);
  transform().SetAsLastSibling();
  // A request may still be pending from before the board was closed, so the buttons take their
  // state from the entry instead of simply being enabled.
  Lock(entry.pending());
  // The guide explains the raid the first time its board opens.
  // Null: the guide lives on the field's shell; boards opened without it (tests) show none.
  if (UiManagerDescription* guide = UiManagerDescription::InstanceOrNull())
    guide->SetManagerDescription(ManagerDescriptionType::bossContentsDescription);
}

// The count toggles are left out, so another sweep count can be picked while a request is pending.
void UiBossContentsBoard::Lock(bool locked) {
  for (Card& c : cards) {
    if (c.enterButton != nullptr) c.enterButton->interactable = !locked;
    if (c.clearButton != nullptr) c.clearButton->interactable = !locked;
  }
}

void UiBossContentsBoard::SetSweepCount(size_t card, int count) {
  if (card >= cards.size()) return;
  cards[card].instantOpenAmount = count;
  // Button i stands for SweepCounts[i]: a count of 10 turns the second button yellow and the other
  // two grey. A count outside the list would still be stored, with no button lit.
  for (size_t i = 0; i < cards[card].countButtons.size(); ++i) {
    if (auto* image = cards[card].countButtons[i]->gameObject().GetComponent<engine::Image>()) {
      image->sprite =
          UiStyle::ButtonSprite(SweepCounts[i] == count ? UiStyle::ButtonColor::Yellow : UiStyle::ButtonColor::Grey);
    }
  }
}

void UiBossContentsBoard::OnClickEnter(size_t card) {
  if (card >= cards.size()) return;
  // The cards are locked only if the entry took the request; after a refusal the buttons stay as
  // they were.
  if (const BossTableData* row = Row(cards[card].bossId); row != nullptr && entry.TryEnter(*row)) Lock(true);
}

void UiBossContentsBoard::OnClickSweep(size_t card) {
  if (card >= cards.size()) return;
  if (const BossTableData* row = Row(cards[card].bossId);
      row != nullptr && entry.TrySweep(*row, cards[card].instantOpenAmount)) {
    Lock(true);
  }
}

void UiBossContentsBoard::ShowClearBoard(const std::vector<RewardData>& rewards) {
  clearBoard->SetActive(true);
  clearBoard->transform().SetAsLastSibling();
  clearRewards->Show(rewards);
}

UiBossContentsBoard::UiBossContentsBoard(Parts parts)
    : rootObject(&parts.rootObject),
      cards(std::move(parts.cards)),
      clearBoard(&parts.clearBoard),
      clearRewards(&parts.clearRewards) {
  // Set in the constructor, so both callbacks are in place before a click can reach the entry. The
  // entry is a member of the board whose pointer they capture.
  entry.whenSettled = [this] { Lock(false); };
  entry.whenSwept = [this](const std::vector<RewardData>& shown) { ShowClearBoard(shown); };
}

UiBossContentsBoard& UiBossContentsBoard::Build(engine::Transform& parent) {
  engine::GameObject& root = UiStyle::Node(parent, "UiBossContentsBoard");
  UiStyle::RectOf(root).Stretch();
  root.AddComponent<engine::Image>().color = engine::Color{0, 0, 0, 0.55f};
  engine::Image& frame = UiStyle::Panel(root.transform(), "Panel", kSize);
  engine::Transform& panel = frame.transform();
  UiStyle::TitleBand(panel, Title);
  const auto& rows = TableManager::Instance().BossTable().dataArray;
  std::vector<Card> cards;
  // Cards run downwards in table order, each 146 below the last (136 high plus a gap of 10): -84,
  // -230, -376. The panel has a fixed height, so more rows need a larger kSize or smaller cards.
  float y = -84;
  for (size_t i = 0; i < rows.size(); ++i) {
    const BossTableData& row = rows[i];
    Card card;
    card.bossId = row.id;
    engine::GameObject& cell = UiStyle::Node(panel, "Boss_" + std::to_string(row.id));
    UiStyle::RectOf(cell).Place({0.5f, 1}, {0, y}, kCard);
    y -= kCard.y + 10;
    UiStyle::InsetFrame(cell);
    engine::GameObject& icon = UiStyle::Node(cell.transform(), "BossIcon");
    UiStyle::RectOf(icon).Place({0, 0.5f}, {14, 0}, {110, 110});
    auto& image = icon.AddComponent<engine::Image>();
    image.sprite = "images/icon/boss/boss_" + std::to_string(row.id);
    image.preserveAspect = true;
    image.raycastTarget = false;
    engine::Text& name = UiStyle::Label(cell.transform(), "Title", row.name, 28, engine::TextAlignH::Left, true);
    name.color = UiStyle::kGold;
    UiStyle::RectOf(name.gameObject()).Place({0, 1}, {140, -10}, {290, 40});
    engine::Text& about =
        UiStyle::Label(cell.transform(), "Description", row.description, 18, engine::TextAlignH::Left);
    about.wrap = true;
    about.alignV = engine::TextAlignV::Top;
    UiStyle::RectOf(about.gameObject()).Place({0, 1}, {140, -52}, {290, 80});
    engine::Button& enter =
        UiStyle::TextButton(cell.transform(), "EnterButton", "입장", {130, 88}, UiStyle::ButtonColor::Green);
    UiStyle::RectOf(enter.gameObject()).Place({1, 0.5f}, {-240, 0}, {130, 88});
    card.enterButton = &enter;
    engine::Button& sweep =
        UiStyle::TextButton(cell.transform(), "ClearButton", "소탕", {200, 64}, UiStyle::ButtonColor::Blue);
    UiStyle::RectOf(sweep.gameObject()).Place({1, 1}, {-16, -10}, {200, 64});
    card.clearButton = &sweep;
    // The sweep count, under the sweep button's row: 1, 10 or 30.
    float x = -16 - 2 * 68;
    // The offsets come out as -152, -84 and -16. Three toggles 64 wide with gaps of 4 take 200,
    // the width of the sweep button above them.
    for (int count : SweepCounts) {
      engine::Button& toggle = UiStyle::TextButton(cell.transform(), "Count" + std::to_string(count),
                                                   "x" + std::to_string(count), {64, 44}, UiStyle::ButtonColor::Grey);
      UiStyle::RectOf(toggle.gameObject()).Place({1, 0}, {x, 10}, {64, 44});
      x += 68;
      // Pushed in the order of SweepCounts; SetSweepCount and the wiring below pair the two by
      // index.
      card.countButtons.push_back(&toggle);
    }
    // The lock covers the card, so a locked boss cannot be entered or swept.
    engine::GameObject& lock = UiStyle::Node(cell.transform(), "LockObject");
    UiStyle::RectOf(lock).Stretch();
    lock.AddComponent<engine::Image>().color = engine::Color{0, 0, 0, 0.72f};
    engine::Text& lockText = UiStyle::Label(lock.transform(), "Text", "준비 중", 30, engine::TextAlignH::Center, true);
    lockText.color = UiStyle::kGold;
    UiStyle::RectOf(lockText.gameObject()).Stretch();
    // The row's flag is read once, here. Lock() deals with pending requests and does not touch
    // this cover.
    lock.SetActive(row.islock);
    card.lockObject = &lock;
    cards.push_back(card);
  }
  engine::Button& close = UiStyle::TextButton(panel, "CloseButton", "닫기", {200, 88}, UiStyle::ButtonColor::Red);
  UiStyle::RectOf(close.gameObject()).Place({0.5f, 0}, {0, 20}, {200, 88});

  // What a sweep paid.
  engine::GameObject& clear = UiStyle::Node(root.transform(), "UiBossContentsClearBoard");
  UiStyle::RectOf(clear).Stretch();
  clear.AddComponent<engine::Image>().color = engine::Color{0, 0, 0, 0.5f};
  engine::Image& clearFrame = UiStyle::Panel(clear.transform(), "Panel", {560, 360});
  UiStyle::TitleBand(clearFrame.transform(), "소탕 완료");
  UiRewardList& rewards = UiRewardList::Build(clearFrame.transform(), {500, 140});
  UiStyle::RectOf(rewards.gameObject()).Place({0.5f, 1}, {0, -90}, {500, 140});
  engine::Button& ok =
      UiStyle::TextButton(clearFrame.transform(), "OkButton", "확인", {200, 88}, UiStyle::ButtonColor::Green);
  UiStyle::RectOf(ok.gameObject()).Place({0.5f, 0}, {0, 20}, {200, 88});
  clear.SetActive(false);

  auto& board = root.AddComponent<UiBossContentsBoard>(Parts{root, std::move(cards), clear, rewards});
  // The local vector has been moved from, so the wiring goes through board.cards. Handlers capture
  // the index by value and the click methods check it against the size.
  for (size_t i = 0; i < board.cards.size(); ++i) {
    Card& c = board.cards[i];
    board.Own(c.enterButton->onClick.Subscribe([&board, i] { board.OnClickEnter(i); }));
    board.Own(c.clearButton->onClick.Subscribe([&board, i] { board.OnClickSweep(i); }));
    for (size_t k = 0; k < c.countButtons.size(); ++k) {
      const int count = SweepCounts[k];
      board.Own(c.countButtons[k]->onClick.Subscribe([&board, i, count] { board.SetSweepCount(i, count); }));
    }
    // All toggles were built grey; this lights x1, which matches the default of instantOpenAmount.
    board.SetSweepCount(i, 1);
  }
  // Closing just hides the board. A pending request is not cancelled, and Open reads its state
  // again.
  board.Own(close.onClick.Subscribe([&root] { root.SetActive(false); }));
  board.Own(ok.onClick.Subscribe([&clear] { clear.SetActive(false); }));
  root.SetActive(false);
  // Runs after the last button has been made, so that the whole tree under the board is covered.
  ButtonSoundPlayer::AttachAll(board.transform());
  return board;
}

}  // namespace mageborn
