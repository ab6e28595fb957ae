/*
 * Runs the ranking screen, from the request for a board to the rows, leader cells and own row that
 * show it. Reload clears the screen and sends two requests, one for the list and one for the
 * player's own entry, and the loading mask stays until both have answered. The list comes back
 * through a callback, the own entry through a RankManager signal. Meanwhile Prepare builds rows
 * over several frames and draws them once unseen. Every path that shows real data calls
 * EndRehearsal first, since the rehearsal borrows the same objects and labels.
 */
#include "game/screens/social/UiRankBoard.h"

#include <vector>

#include "backend/client/BackendResult.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/screens/shell/SeletableTab.h"
#include "game/screens/social/RankManager.h"
#include "game/screens/social/UiRankView.h"
#include "game/screens/social/UiTopRankerView.h"

namespace mageborn {

namespace {

using engine::UiStyle;

constexpr engine::Vec2 kSize = UiGrowthScreen::FullSize;
constexpr engine::Vec2 kList{UiRankView::Width + 20, 404};
constexpr engine::Vec2 kLeaders{400, 500};
// Every score is set in these, and many names.
constexpr const char* kLikelyGlyphs = "Lv 0123456789 abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Makes a centred message that fills its parent and starts hidden; Reload and WhenListLoaded
// switch it on and off.
engine::GameObject& Note(engine::Transform& parent, const std::string& name, const std::string& text) {
  engine::Text& label = UiStyle::Label(parent, name, text, 26, engine::TextAlignH::Center, true);
  UiStyle::RectOf(label.gameObject()).Stretch();
  label.gameObject().SetActive(false);
  return label.gameObject();
}

}  // namespace

std::string UiRankBoard::TitleOf(RankType type) {
  switch (type) {
    case RankType::Boss:
      return "랭킹(보스)";
    case RankType::Infinity:
      return std::string("랭킹(") + "지하던전" + ")";
    default:
      return "랭킹(레벨)";
  }
}

void UiRankBoard::Start() {
  started_ = true;
  if (RankManager::IsInstance()) {
    // All three signals are subscribed once, whatever tab is open, and WhenMyRankLoaded drops the
    // entries of the other boards.
    for (RankType type : {RankType::Level, RankType::Boss, RankType::Infinity}) {
      Own(RankManager::Instance().SignalOf(type).Subscribe(
          [this, type](const std::optional<RankInfo>& entry) { WhenMyRankLoaded(type, entry); }));
    }
  }
  Reload();
}

// On a later showing Reload runs before Prepare is started again. It undoes a rehearsal that was
// cut short, so the new routine finds the list hidden and goes on from the rows already built.
void UiRankBoard::OnEnable() {
  transform().SetAsLastSibling();
  // The first showing loads from Start, once the own-entry signals are subscribed.
  if (started_) Reload();
  // Stopped with the board when it closes early; what was built stays.
  if (!prepared_) StartRoutine(Prepare(this));
}

UiRankView& UiRankBoard::AddRow() {
  // The name counts from 0 and the rank from 1, as the size is read before and after the push: the
  // first row is RankView_0 with rank 1. Callers check rankViewParent for null before they call.
  UiRankView& view = UiRankView::Build(*rankViewParent, "RankView_" + std::to_string(rankViewContainer.size()));
  rankViewContainer.push_back(&view);
  // The look its place will have, so the rehearsal draws each kind of row.
  const int rank = static_cast<int>(rankViewContainer.size());
  // ShowRank and not Initialize, which would also switch on a leader cell for the first three
  // rows.
  view.ShowRank(std::to_string(rank), rank);
  return view;
}

// Runs in two stages: build rows until there are Count of them, then show the hidden parts for one
// frame and hide them again. An answer may arrive at either wait, so what is already on screen is
// looked up after the building, not before.
engine::Routine UiRankBoard::Prepare(UiRankBoard* self) {
  if (self->rankViewParent == nullptr) co_return;
  while (self->rankViewContainer.size() < static_cast<std::size_t>(Count)) {
    co_await engine::NextFrame();
    // With 100 rows at 25 a frame the building takes four frames. The total is tested for each row
    // as well, because WhenListLoaded can add rows between two frames.
    for (int i = 0; i < RowsPerFrame && self->rankViewContainer.size() < static_cast<std::size_t>(Count); ++i) {
      self->AddRow();
    }
  }
  // Only what does not show yet: the rows while no answer shows, and the leader cells not
  // filled (the player's own may be). The first row and cell set the glyphs names and scores are
  // most often made of, at their labels' sizes (a font loads a glyph the first time a text of
  // its size uses it), so a label of the answer has only its own new glyphs to load.
  auto warm = [self](engine::Text* label) {
    if (label == nullptr) return;
    label->text = kLikelyGlyphs;
    self->warmed_.push_back(label);
  };
  if (self->listObject && !self->listObject->activeSelf()) {
    self->rehearsed_.push_back(self->listObject.get());
    warm(self->rankViewContainer.front()->text2.get());
    warm(self->rankViewContainer.front()->text3.get());
  }
  if (self->topRankers != nullptr) {
    for (UiTopRankerCell* cell : self->topRankers->rankerCellList) {
      // A cell already on holds real data; rehearsing it would end with EndRehearsal switching it
      // off.
      if (cell->gameObject().activeSelf()) continue;
      self->rehearsed_.push_back(&cell->gameObject());
      if (cell == self->topRankers->rankerCellList.front()) {
        warm(cell->nickName.get());
        warm(cell->rankText.get());
      }
    }
  }
  for (engine::GameObject* o : self->rehearsed_) Rehearse(*o, true);
  if (!self->rehearsed_.empty()) co_await engine::NextFrame();  // drawn once, in the frame just gone
  // If an answer or a Reload came during the wait, it has already ended the rehearsal. Both lists
  // are then empty and this call changes nothing, so the real rows stay.
  self->EndRehearsal();
  self->prepared_ = true;
}

// Turns the rehearsal state of one object on or off. Raycasts are blocked only outside a
// rehearsal, so an object that is active but unseen does not catch the player's taps. An object
// without a CanvasGroup is merely switched.
void UiRankBoard::Rehearse(engine::GameObject& object, bool on) {
  if (auto* group = object.GetComponent<engine::CanvasGroup>()) {
    group->rehearse = on;
    group->blocksRaycasts = !on;
  }
  object.SetActive(on);
}

// Hides what the rehearsal showed and empties the labels it set. It must run before real data is
// written: called afterwards, it would hide the list and wipe the first names and scores. Clearing
// both lists makes a second call harmless.
void UiRankBoard::EndRehearsal() {
  for (engine::GameObject* o : rehearsed_) Rehearse(*o, false);
  rehearsed_.clear();
  for (engine::Text* label : warmed_) label->text.clear();
  warmed_.clear();
}

void UiRankBoard::Show(RankType type) {
  boardType = type;
  // The RankType value serves as the tab's index.
  if (tabs != nullptr) tabs->OnSelect(static_cast<int>(type));
  Reload();
}

// Brings the screen to its waiting state, then asks for the current board. Without a RankManager
// it shows the failure note at once and sends nothing.
void UiRankBoard::Reload() {
  EndRehearsal();
  // Makes the callbacks of earlier requests stale. If the level board asked as request 1 and the
  // player taps the boss tab, request 2 is current and the late answer to 1 is dropped.
  ++request_;
  if (topRankers != nullptr) topRankers->DisableAllCell();
  if (title) title->text = TitleOf(boardType);
  if (listObject) listObject->SetActive(false);
  if (failObject) failObject->SetActive(false);
  if (noDataObject) noDataObject->SetActive(false);
  // Shows the player as unregistered until the entry arrives, so the last board's rank and score
  // do not linger.
  FillMyRank(std::nullopt);
  if (!RankManager::IsInstance()) {
    if (loadingMask) loadingMask->SetActive(false);
    if (failObject) failObject->SetActive(true);
    return;
  }
  // Both are set before either request goes out, so the first answer always finds the other one
  // still pending and leaves the mask on.
  pendingList_ = pendingMine_ = true;
  if (loadingMask) loadingMask->SetActive(true);
  // The answers can come after the board is gone, so the callbacks hold a Ref and test it before
  // use.
  engine::Ref<UiRankBoard> self(this);
  const std::uint64_t request = request_;
  RankManager& ranks = RankManager::Instance();
  ranks.GetRankerList_level(RankManager::Uuid(boardType), Count, [self, request](const backend::BackendResult& r) {
    if (!self || self->request_ != request) return;
    self->WhenListLoaded(r);
  });
  // The own row arrives through the signal; this only ends the wait for it.
  ranks.RequestMyRank(boardType, [self, request](const std::optional<RankInfo>&) {
    if (!self || self->request_ != request) return;
    self->pendingMine_ = false;
    if (self->loadingMask && !self->pendingList_) self->loadingMask->SetActive(false);
  });
}

void UiRankBoard::WhenListLoaded(const backend::BackendResult& result) {
  EndRehearsal();
  pendingList_ = false;
  if (loadingMask && !pendingMine_) loadingMask->SetActive(false);
  // Reload has already hidden the list, so a failed answer only needs its note.
  if (!result.IsSuccess()) {
    if (failObject) failObject->SetActive(true);
    return;
  }
  const std::vector<RankInfo> rows = RankInfo::FromRows(result.GetJson()["rows"], boardType);
  if (rows.empty()) {
    if (noDataObject) noDataObject->SetActive(true);
    return;
  }
  if (noDataObject) noDataObject->SetActive(false);
  if (listObject) listObject->SetActive(true);
  while (rankViewContainer.size() < rows.size() && rankViewParent != nullptr) AddRow();
  // Surplus rows are hidden and kept for the next answer: with 100 rows built and 40 received,
  // indexes 40 to 99 are switched off.
  for (std::size_t i = 0; i < rankViewContainer.size(); ++i) {
    UiRankView& view = *rankViewContainer[i];
    view.gameObject().SetActive(i < rows.size());
    if (i >= rows.size()) continue;
    const RankInfo& row = rows[i];
    // The medal and the leader cell follow the Rank in the data, not the position i in the list.
    view.Initialize(std::to_string(row.Rank), row.NickName, RankInfo::ScoreText(boardType, row.Score), row.Rank,
                    row.costumeIdx, row.petIddx, row.weaponIdx, row.magicbookIdx);
  }
}

void UiRankBoard::WhenMyRankLoaded(RankType type, const std::optional<RankInfo>& entry) {
  // FillMyRank formats the score by boardType, so an entry of another ranking must not get
  // through.
  if (type != boardType) return;
  EndRehearsal();
  FillMyRank(entry);
}

void UiRankBoard::FillMyRank(const std::optional<RankInfo>& entry) {
  if (myRankView == nullptr) return;
  if (!entry) {
    // Rank 0 gives no medal and no shine and fills no leader cell, so the -1 ids are never used.
    myRankView->Initialize("나", "미등록", "미등록", 0, -1, -1, -1, -1);
    return;
  }
  myRankView->Initialize(std::to_string(entry->Rank), entry->NickName, RankInfo::ScoreText(boardType, entry->Score),
                         entry->Rank, entry->costumeIdx, entry->petIddx, entry->weaponIdx, entry->magicbookIdx);
}

UiRankBoard::UiRankBoard(const Frame& frame, const Parts& parts)
    : UiGrowthScreen(frame),
      title(&frame.title),
      rankViewParent(&parts.rankViewParent),
      listObject(&parts.listObject),
      myRankView(&parts.myRankView),
      loadingMask(&parts.loadingMask),
      failObject(&parts.failObject),
      noDataObject(&parts.noDataObject),
      topRankers(&parts.topRankers),
      tabs(&parts.tabs) {}

UiRankBoard& UiRankBoard::Build(engine::Transform& parent) {
  const Frame frame = BuildEmptyFrame(parent, "UiRankBoard", TitleOf(RankType::Level), kSize);
  engine::Transform& panel = frame.panel.transform();

  std::vector<engine::Image*> tabImages;
  std::vector<engine::Button*> tabButtons;
  for (int i = 0; i < 3; ++i) {
    engine::Button& tab = UiStyle::TextButton(panel, std::string("Tab_") + TabLabels[i], TabLabels[i], {244, 66},
                                              UiStyle::ButtonColor::Purple);
    // The tabs start at x 20, 272 and 524; each is 244 wide, which leaves gaps of 8.
    UiStyle::RectOf(tab.gameObject()).Place({0, 1}, {20 + i * 252.f, -80}, {244, 66});
    if (auto* label = tab.gameObject().GetComponentInChildren<engine::Text>(true)) label->fontSize = 24;
    tabImages.push_back(tab.gameObject().GetComponent<engine::Image>());
    tabButtons.push_back(&tab);
  }
  auto& tabs = panel.gameObject().AddComponent<SeletableTab>(std::move(tabImages));

  // The leaders on the left, the list and the own row on the right.
  UiTopRankerView& leaders = UiTopRankerView::Build(panel, kLeaders);
  // Groups for the rehearsal while the first answer is awaited.
  for (UiTopRankerCell* cell : leaders.rankerCellList) cell->gameObject().AddComponent<engine::CanvasGroup>();
  UiStyle::RectOf(leaders.gameObject()).Place({0, 1}, {20, -160}, kLeaders);

  engine::GameObject& listArea = UiStyle::Node(panel, "ListArea");
  UiStyle::RectOf(listArea).Place({1, 1}, {-20, -160}, kList);
  engine::ScrollRect& list = UiStyle::ScrollList(listArea.transform(), "RankList", kList, 6);
  UiStyle::RectOf(list.gameObject()).Stretch();
  // This content object is passed on as listObject, so Rehearse finds the group on it.
  list.content->gameObject().AddComponent<engine::CanvasGroup>();
  engine::GameObject& fail = Note(listArea.transform(), "Fail", "랭킹을 불러오지 못했습니다.");
  engine::GameObject& noData = Note(listArea.transform(), "NoData", "아직 등록된 랭킹이 없습니다.");
  engine::GameObject& mask = UiStyle::Node(listArea.transform(), "LoadingMask");
  UiStyle::RectOf(mask).Stretch();
  auto& dim = mask.AddComponent<engine::Image>();
  dim.color = engine::Color{0, 0, 0, 0.55f};
  dim.cornerRadius = 12;
  engine::Text& wait = UiStyle::Label(mask.transform(), "Text", "불러오는 중...", 26, engine::TextAlignH::Center, true);
  UiStyle::RectOf(wait.gameObject()).Stretch();
  mask.SetActive(false);

  UiRankView& mine = UiRankView::Build(panel, "MyRankView");
  UiStyle::RectOf(mine.gameObject()).Place({1, 0}, {-30, 24}, {UiRankView::Width, UiRankView::Height});
  // The frame also changes how ShowRank draws the row: a width above 0 keeps the card and its glow
  // as two pictures.
  if (auto* back = mine.gameObject().GetComponent<engine::Image>()) {
    back->frameColor = UiStyle::kGold;
    back->frameWidth = 2;
  }
  // The rows hide while a request is out; the list's frame stays, with the mask over it, so the
  // answer's frame only adds the rows.
  auto& board = AddScreen<UiRankBoard>(frame, Parts{tabs, leaders, list.content->gameObject(),
                                                    list.content->gameObject().transform(), fail, noData, mask, mine});
  // The index is cast to RankType, so the order of TabLabels has to match the values of that enum.
  for (int i = 0; i < 3; ++i) {
    board.Own(tabButtons[i]->onClick.Subscribe([&board, i] { board.Show(static_cast<RankType>(i)); }));
  }
  ButtonSoundPlayer::AttachAll(board.transform());
  return board;
}

}  // namespace mageborn
