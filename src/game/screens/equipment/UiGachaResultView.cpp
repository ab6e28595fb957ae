/*
 * Shows the results of a draw, either card by card or all at once, and can ask for the next draw
 * by itself. Initialize takes the results and the retry function and starts the reveal; Update
 * then brings in the cards, and WhenDirectionEnd gives back the close and retry buttons. In auto
 * mode the reveal is skipped and Update counts down to the next retry, which leads to Initialize
 * again. The cards are kept between draws, so each draw has to reset what the one before left on
 * them.
 */
#include "game/screens/equipment/UiGachaResultView.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiStyle.h"
#include "game/battle/player/WeaponView.h"
#include "game/data/sheets/MagicBookData.h"
#include "game/data/sheets/WeaponData.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/PopupManager.h"
#include "game/framework/SoundManager.h"

namespace mageborn {

namespace {

using engine::UiStyle;

constexpr int kColumns = 10;
constexpr float kCard = 104;
constexpr float kGap = 10;

void Play(const char* key) {
  // Null: silent where no sound manager was made (scenes built for a test or a tool).
  if (SoundManager* s = SoundManager::InstanceOrNull()) s->PlaySound(key);
}

}  // namespace

// Close and retry are each held twice: closeButton and retryButton are the objects to show or
// hide, closeButon and gachaButton the same controls as buttons to lock.
UiGachaResultView::UiGachaResultView(const Parts& parts)
    : rootObject(&parts.rootObject),
      cellParent(&parts.cellParent),
      closeButton(&parts.closeButon.gameObject()),
      retryButton(&parts.gachaButton.gameObject()),
      gachaButton(&parts.gachaButton),
      closeButon(&parts.closeButon),
      autoToggle(&parts.autoToggle) {}

// Fills one card from a weapon or a book; with neither, the grade counts as 0. Grade 3 also brings
// the glow, a sound and the white effect.
void GachaResultViewCell::Initialzie(const WeaponData* weaponData, const MagicBookData* magicBookData, int amount) {
  weaponView->Initialize(weaponData, magicBookData);
  amountText->text = std::to_string(amount) + "개";
  const int grade = weaponData != nullptr ? weaponData->grade : magicBookData != nullptr ? magicBookData->grade : 0;
  const bool unique = grade == 3;
  // Set both ways, because a reused card may still have its glow from an earlier draw.
  uniqueEffect->SetActive(unique);
  if (!unique) return;
  Play(GetUniqueKey);
  PopupManager::Instance().ShowWhiteEffect();
}

// Clears away the last draw before showing the new one. The cells are made to match the list's
// size before the list is moved into results.
void UiGachaResultView::Initialize(std::vector<GachaResultCellInfo> list, std::function<void()> retry) {
  state = 0;
  retryCallback = std::move(retry);
  closeButton->SetActive(false);
  retryButton->SetActive(false);
  for (GachaResultViewCell* c : GachaResultViewCellContainer) c->gameObject().SetActive(false);
  // Opening a hidden view runs OnEnable, which switches auto off, so isAuto may only be read after
  // this. During auto repeats the view is already open and auto stays on.
  rootObject->SetActive(true);
  EnsureCells(list.size());
  results = std::move(list);
  autoWait_ = -1;
  Play(GachaCompleteKey);
  if (isAuto) {
    SkipDirection();
    // The wait starts only now, with every card already shown.
    autoWait_ = autoDelay;
    return;
  }
  revealing_ = true;
  nextCell_ = 0;
  // Starts with a full interval, so the first card comes on the next update instead of after a
  // pause.
  cellTimer_ = CellInterval;
}

void UiGachaResultView::EnsureCells(size_t count) {
  // Cells are kept for the next draw; only more are ever made.
  while (GachaResultViewCellContainer.size() < count) {
    const size_t i = GachaResultViewCellContainer.size();
    engine::GameObject& cell = UiStyle::Node(*cellParent, "ResultCell_" + std::to_string(i));
    const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
    // Card 12 goes to column 2, row 1: x is 2 * 114 = 228 and y is -148.
    UiStyle::RectOf(cell).Place({0, 1}, {column * (kCard + kGap), -row * (kCard + 34 + kGap)}, {kCard, kCard + 30});
    // Made before the weapon view so that it lies behind it; being 12 larger and raised by 6, it
    // shows as a rim of 6.
    engine::GameObject& glow = UiStyle::Node(cell.transform(), "UniqueEffect");
    UiStyle::RectOf(glow).Place({0.5f, 1}, {0, 6}, {kCard + 12, kCard + 12});
    auto& glowImage = glow.AddComponent<engine::Image>();
    glowImage.color = engine::Color{1.0f, 0.85f, 0.3f, 0.55f};
    glowImage.cornerRadius = 16;
    glowImage.raycastTarget = false;
    WeaponView& view = WeaponView::Build(cell.transform(), {kCard, kCard});
    UiStyle::RectOf(view.gameObject()).Place({0.5f, 1}, {0, 0}, {kCard, kCard});
    engine::Text& amount = UiStyle::Label(cell.transform(), "Amount", "", 18, engine::TextAlignH::Center, true);
    UiStyle::RectOf(amount.gameObject()).Place({0.5f, 0}, {0, 0}, {kCard, 28});
    auto& c = cell.AddComponent<GachaResultViewCell>(view, amount, glow);
    glow.SetActive(false);
    cell.SetActive(false);
    GachaResultViewCellContainer.push_back(&c);
  }
}

// Cards beyond the results are hidden: after a draw of thirty, a draw of ten leaves cards 10 to 29
// off. The index must be that of an existing card.
void UiGachaResultView::ShowCell(size_t index) {
  GachaResultViewCell* cell = GachaResultViewCellContainer[index];
  const bool active = index < results.size();
  cell->gameObject().SetActive(active);
  if (active) cell->Initialzie(results[index].weaponData, results[index].magicBookData, results[index].amount);
}

void UiGachaResultView::SkipDirection() {
  for (size_t i = 0; i < GachaResultViewCellContainer.size(); ++i) ShowCell(i);
  revealing_ = false;
  WhenDirectionEnd();
}

void UiGachaResultView::WhenDirectionEnd() {
  revealing_ = false;
  closeButton->SetActive(true);
  retryButton->SetActive(true);
  state = 1;
}

void UiGachaResultView::OnClickRetryButton() {
  if (retryCallback) retryCallback();
}

// Auto locks both buttons so that nothing else closes or repeats the draw meanwhile. Switching it
// on draws at once, unless cards are still arriving or there is no retry yet.
void UiGachaResultView::OnAutoStateChanged(bool autoOn) {
  isAuto = autoOn;
  gachaButton->interactable = !autoOn;
  closeButon->interactable = !autoOn;
  if (!autoOn) {
    // Switching off also drops the draw that was about to start.
    autoWait_ = -1;
    return;
  }
  if (!revealing_ && retryCallback) retryCallback();
}

void UiGachaResultView::Close() {
  autoWait_ = -1;
  rootObject->SetActive(false);
}

// The toggle is reset silently and the handler called directly, so the buttons are unlocked even
// if the toggle was already off.
void UiGachaResultView::OnEnable() {
  autoToggle->SetIsOnWithoutNotify(false);
  OnAutoStateChanged(false);
}

void UiGachaResultView::Update() {
  if (!rootObject->activeInHierarchy()) return;
  const float dt = engine().time().deltaTime();
  if (revealing_) {
    const engine::Pointer* p = engine().input().primaryPointer();
    // A press shows the remaining cards at once, but only while they are still arriving by hand.
    if (p != nullptr && p->pressedThisFrame && !isAuto && state == 0) {
      SkipDirection();
      return;
    }
    // One card per interval, and never more than one a frame, so each is seen arriving.
    cellTimer_ += dt;
    if (cellTimer_ >= CellInterval) {
      cellTimer_ = 0;
      ShowCell(nextCell_++);
      if (nextCell_ >= GachaResultViewCellContainer.size()) WhenDirectionEnd();
    }
    return;
  }
  // A negative wait means that no draw is due. Once the countdown passes below zero this test
  // fails on the next frame, so each wait asks for one draw at most.
  if (autoWait_ >= 0) {
    autoWait_ -= dt;
    // Auto may have been switched off while waiting; then nothing is drawn.
    if (autoWait_ < 0 && isAuto && retryCallback) retryCallback();
  }
}

UiGachaResultView& UiGachaResultView::Build(engine::Transform& parent) {
  engine::GameObject& root = UiStyle::Node(parent, "UiGachaResultView");
  UiStyle::RectOf(root).Stretch();
  auto& dim = root.AddComponent<engine::Image>();
  dim.color = engine::Color{0.02f, 0.01f, 0.05f, 0.92f};
  engine::Text& title = UiStyle::Label(root.transform(), "Title", "소환 결과", 32, engine::TextAlignH::Center, true);
  UiStyle::RectOf(title.gameObject()).Place({0.5f, 1}, {0, -20}, {400, 48});
  title.color = UiStyle::kGold;
  engine::GameObject& cells = UiStyle::Node(root.transform(), "Cells");
  const float width = kColumns * kCard + (kColumns - 1) * kGap;
  // Room for three rows of ten, the largest offer: 1130 wide and 3 * 148 = 444 high.
  UiStyle::RectOf(cells).Place({0.5f, 1}, {0, -84}, {width, 3 * (kCard + 34 + kGap)});

  engine::Button& close =
      UiStyle::TextButton(root.transform(), "GachaCloseButton", "닫기", {200, 88}, UiStyle::ButtonColor::Red);
  UiStyle::RectOf(close.gameObject()).Place({0.5f, 0}, {-230, 24}, {200, 88});
  engine::Button& retry =
      UiStyle::TextButton(root.transform(), "GachaRetryButton", "다시 소환", {200, 88}, UiStyle::ButtonColor::Yellow);
  UiStyle::RectOf(retry.gameObject()).Place({0.5f, 0}, {0, 24}, {200, 88});
  engine::Toggle& toggle = UiStyle::CheckBox(root.transform(), "AutoToggle", "자동 소환", {200, 88});
  UiStyle::RectOf(toggle.gameObject()).Place({0.5f, 0}, {230, 24}, {200, 88});
  auto& view = root.AddComponent<UiGachaResultView>(Parts{root, cells.transform(), close, retry, toggle});
  view.Own(close.onClick.Subscribe([&view] { view.Close(); }));
  view.Own(retry.onClick.Subscribe([&view] { view.OnClickRetryButton(); }));
  view.Own(toggle.onValueChanged.Subscribe([&view](bool on) { view.OnAutoStateChanged(on); }));
  // Stays hidden until Initialize opens it with results.
  root.SetActive(false);
  ButtonSoundPlayer::AttachAll(view.transform());
  return view;
}

}  // namespace mageborn
