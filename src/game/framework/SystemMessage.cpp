/*
 * Runs an on-screen log whose fixed set of rows is reused as a ring. SetMessage writes into the
 * row at currentIdx, makes it the first sibling and advances the index, while lineCount grows
 * until it equals the number of rows. Whether the log is open is not stored separately: it is read
 * from the mask's enabled flag, which the button flips. Start, a new message and a press each end
 * in UpdateUi, which derives the visible state from that flag and lineCount.
 */
#include "game/framework/SystemMessage.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/PopupBackdrop.h"
#include "game/framework/UiMessageText.h"

namespace mageborn {

namespace {
constexpr float kRowHeight = 34;
constexpr float kPadding = 4;
constexpr int kCollapsedRows = 1;
}  // namespace

void SystemMessage::Start() {
  for (auto& row : messagePool) {
    if (row) row->Initialize("", true);
  }
  UpdateUi();
}

// With five rows the sixth message lands at index 0 again, over the oldest text, while lineCount
// stays at 5. The early return for an empty pool also keeps the modulo below from dividing by
// zero.
void SystemMessage::SetMessage(std::string_view text) {
  if (messagePool.empty()) return;
  // currentIdx is a public field, so a value out of range is brought back to 0 before it indexes
  // the pool.
  if (currentIdx < 0 || currentIdx >= static_cast<int>(messagePool.size())) currentIdx = 0;
  if (UiMessageText* row = messagePool[static_cast<size_t>(currentIdx)].get()) {
    row->Initialize(text, true);
    row->transform().SetAsFirstSibling();
  }
  currentIdx = (currentIdx + 1) % static_cast<int>(messagePool.size());
  lineCount = std::min(lineCount + 1, static_cast<int>(messagePool.size()));
  UpdateUi();
}

void SystemMessage::OnClickExpandButton() {
  if (mask) mask->SetEnabled(!mask->enabled());
  UpdateUi();
}

// Without a mask the log counts as collapsed.
bool SystemMessage::IsExpanded() const { return mask && !mask->enabled(); }

void SystemMessage::UpdateUi() {
  const bool expanded = IsExpanded();
  const bool empty = lineCount == 0;
  if (expandButton) {
    expandButton->sprite = expanded ? shrink : expand;
    // With nothing to read there is nothing to open either.
    if (expandButtonObject) expandButtonObject->SetActive(!empty);
  }
  // Collapsed: the newest lines in outlined text over a faint band; expanded: every line on a
  // framed panel. An empty log shows nothing at all.
  if (maskImage) {
    maskImage->color = maskImage->color.WithAlpha(empty ? 0.0f : (expanded ? 0.88f : 0.3f));
    maskImage->frameWidth = expanded ? 2.0f : 0.0f;
  }
  if (rootObject) {
    // Five lines give 34 * 5 + 2 * 4 = 178 when expanded and 34 + 8 = 42 when collapsed. The lower
    // bound keeps one row of height for an expanded log without lines.
    const int rows = expanded ? std::max(lineCount, kCollapsedRows) : kCollapsedRows;
    if (auto* rect = engine::RectTransform::Of(*rootObject))
      rect->SetSize(1, kRowHeight * static_cast<float>(rows) + 2 * kPadding);
  }
}

// With false the base does not mark the object to survive scene changes.
SystemMessage::SystemMessage(Parts parts)
    : SingletonComponent<SystemMessage>(false),
      messagePool(std::move(parts.messagePool)),
      mask(&parts.mask),
      maskImage(&parts.maskImage),
      expandButton(&parts.expandButton),
      expandButtonObject(&parts.expandButtonObject),
      rootObject(&parts.rootObject) {}

SystemMessage& SystemMessage::Build(engine::Transform& parent, int poolSize) {
  constexpr float kWidth = 300;
  engine::GameObject& root = engine::UiStyle::Node(parent, "SystemMessage");
  auto& rect = engine::UiStyle::RectOf(root);
  rect.Place({0, 1}, {176, -104}, {kWidth, kRowHeight * kCollapsedRows + 2 * kPadding});

  engine::GameObject& frame = engine::UiStyle::Node(root.transform(), "Frame");
  engine::UiStyle::RectOf(frame).Stretch();
  auto& frameImage = frame.AddComponent<engine::Image>();
  // Alpha starts at zero, so the band stays unseen until UpdateUi has a line to show.
  frameImage.color = engine::Color{0.09f, 0.07f, 0.13f, 0.0f};
  frameImage.cornerRadius = 12;
  frameImage.frameColor = engine::UiStyle::kGold.WithAlpha(0.8f);
  frameImage.raycastTarget = false;
  auto& mask = frame.AddComponent<engine::Mask>();

  engine::GameObject& rows = engine::UiStyle::Node(frame.transform(), "Rows");
  engine::UiStyle::RectOf(rows).Stretch(kPadding, kPadding, kPadding, kPadding);
  auto& layout = rows.AddComponent<engine::VerticalLayoutGroup>();
  layout.childAlignment = engine::ChildAlignment::UpperLeft;
  std::vector<engine::Ref<UiMessageText>> pool;
  for (int i = 0; i < poolSize; ++i) {
    UiMessageText& row = UiMessageText::Build(rows.transform(), kWidth - 2 * kPadding);
    // Over the field itself the lines need their outline to stay readable.
    if (row.description) row.description->outline = 2;
    pool.push_back(&row);
  }

  // Its own widget beside the log: a full-size touch area around a small chevron.
  engine::GameObject& toggle = engine::UiStyle::Node(parent, "SystemMessageExpand");
  engine::UiStyle::RectOf(toggle).Place({0, 1}, {80, -104}, {88, 88});
  // The clear image gives the button its touch area, while the chevron takes no raycasts. The
  // toggle is a sibling of the log, not a child, so UpdateUi has to hide it separately.
  toggle.AddComponent<engine::Image>().color = engine::Color::Clear();
  engine::GameObject& chevron = engine::UiStyle::Node(toggle.transform(), "Chevron");
  engine::UiStyle::RectOf(chevron).Place({1, 1}, {0, 0}, {44, 44});
  auto& toggleImage = chevron.AddComponent<engine::Image>();
  toggleImage.color = engine::UiStyle::kGold;
  toggleImage.cornerRadius = 8;
  toggleImage.raycastTarget = false;
  auto& button = toggle.AddComponent<engine::Button>();
  // The chevron's image is passed as expandButton, whose sprite changes, and the whole toggle as
  // expandButtonObject, which is hidden while the log is empty. The pool is moved from here and
  // must not be used after this line.
  auto& log = root.AddComponent<SystemMessage>(Parts{root, std::move(pool), mask, frameImage, toggleImage, toggle});
  log.Own(button.onClick.Subscribe([&log] { log.OnClickExpandButton(); }));
  ButtonSoundPlayer::Attach(button);
  return log;
}

}  // namespace mageborn
