/*
 * Build lays out the main grid, puts the "more" button in the cell after it, and hangs the
 * secondary menu below. MenuButton pairs each label with its screen, and RedDot adds a marker with
 * the rule that drives it. Dots of the secondary menu also go to SubMenu_MoreButton, which moves
 * them as the menu folds. The finished buttons and dots are handed to the UiMainMenu component
 * last.
 */
#include "game/screens/shell/UiMainMenu.h"

#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/screens/shell/MainTabButtons.h"
#include "game/screens/shell/SubMenu_MoreButton.h"
#include "game/screens/shell/UiBonusRoulletRedDot.h"
#include "game/screens/shell/UiDailyMissionRedDot.h"
#include "game/screens/shell/UiPassRedDot.h"
#include "game/screens/shell/UiPostRedDot.h"
#include "game/screens/shell/UiSkillPointRedDot.h"
#include "game/screens/shell/UiStatusRedDot.h"
#include "game/screens/shell/UiSubMenues.h"

namespace mageborn {

namespace {

using engine::UiStyle;

// Four buttons and three gaps make 4 * 88 + 3 * 6 = 370, the width of the goods strip above.
constexpr float kButton = 88;
constexpr float kGap = 6;
constexpr int kColumns = 4;

// Index 0 gives (-282, 0), index 3 gives (0, 0), and index 5, in column 1 of row 1, gives (-188,
// -94).
engine::Vec2 GridPosition(int index) {
  const int column = index % kColumns, row = index / kColumns;
  // From the grid's top-right corner, right to left so the first label sits nearest the edge's reading start.
  return {-(kColumns - 1 - column) * (kButton + kGap), -row * (kButton + kGap)};
}

// The label serves as caption, object name and key into `screens`, so its spelling must match in
// all of them.
MainTabButtons& MenuButton(engine::Transform& parent, std::string_view label, engine::Vec2 position,
                           engine::Transform& screenParent, const UiMainMenu::Screens& screens,
                           UiStyle::ButtonColor color) {
  engine::Button& button =
      UiStyle::TextButton(parent, "MenuButton_" + std::string(label), label, {kButton, kButton}, color);
  UiStyle::RectOf(button.gameObject()).Place({1, 1}, position, {kButton, kButton});
  if (auto* text = button.gameObject().GetComponentInChildren<engine::Text>(true)) text->fontSize = 22;
  ButtonSoundPlayer::Attach(button);
  // A label without an entry gets an empty template, and its button then shows the notice. The
  // template is copied into the button, so `screens` need not outlive Build.
  const auto screen = screens.find(label);
  return button.gameObject().AddComponent<MainTabButtons>(
      screenParent, screen != screens.end() ? screen->second : MainTabButtons::ScreenTemplate{});
}

// `host` carries the dot's rule; a folded secondary menu is inactive, so its buttons' dots
// keep theirs on the always-active menu and still follow their data while folded.
template <typename Dot>
Dot& RedDot(engine::GameObject& button, engine::GameObject* host = nullptr, engine::GameObject* moreButton = nullptr) {
  engine::GameObject& dot = UiStyle::Node(button.transform(), "RedDot");
  UiStyle::RectOf(dot).Place({1, 1}, {6, 6}, {28, 28});
  auto& image = dot.AddComponent<engine::Image>();
  image.sprite = "images/ui/red_dot";
  image.fallbackColor = engine::Color::Rgba8(230, 40, 40);
  image.cornerRadius = 14;
  image.raycastTarget = false;
  // The rule goes on the host when there is one, while the dot itself stays a child of the button.
  auto& red = (host != nullptr ? *host : button).AddComponent<Dot>(UiRedDotBase::Parts{dot, button, moreButton});
  // Hidden at first, until its rule shows it.
  dot.SetActive(false);
  return red;
}

}  // namespace

UiMainMenu::UiMainMenu(Parts parts)
    : buttons(std::move(parts.buttons)), moreButton(&parts.moreButton), redDots(std::move(parts.redDots)) {}

// Searches the main and secondary buttons by the object name MenuButton gave them. Null for an
// unknown label; the "more" button is not in this list.
MainTabButtons* UiMainMenu::Find(std::string_view label) const {
  for (MainTabButtons* b : buttons) {
    if (b->gameObject().name() == "MenuButton_" + std::string(label)) return b;
  }
  return nullptr;
}

UiMainMenu& UiMainMenu::Build(engine::Transform& parent, engine::Transform& screenParent, const Screens& screens) {
  engine::GameObject& root = UiStyle::Node(parent, "UiMainMenu");
  // Below the kill counter and the goods strip, above the auto button.
  UiStyle::RectOf(root).Place({1, 1}, {-8, -212}, {kColumns * kButton + (kColumns - 1) * kGap, 2 * kButton + kGap});
  std::vector<MainTabButtons*> buttons;
  std::vector<UiRedDotBase*> redDots;

  // The count runs on past the loop, which gives the "more" button the next free cell. The root is
  // two rows high, eight cells, so at most seven main labels fit beside it.
  int index = 0;
  for (std::string_view label : MainLabels) {
    MainTabButtons& tab =
        MenuButton(root.transform(), label, GridPosition(index++), screenParent, screens, UiStyle::ButtonColor::Blue);
    buttons.push_back(&tab);
    if (label == "능력치") redDots.push_back(&RedDot<UiStatusRedDot>(tab.gameObject()));
    if (label == "스킬") redDots.push_back(&RedDot<UiSkillPointRedDot>(tab.gameObject()));
    if (label == "보너스") redDots.push_back(&RedDot<UiBonusRoulletRedDot>(tab.gameObject()));
  }

  engine::Button& more = UiStyle::TextButton(root.transform(), "MoreButton", SubMenu_MoreButton::MoreText,
                                             {kButton, kButton}, UiStyle::ButtonColor::Yellow);
  UiStyle::RectOf(more.gameObject()).Place({1, 1}, GridPosition(index), {kButton, kButton});
  ButtonSoundPlayer::Attach(more);
  auto* moreText = more.gameObject().GetComponentInChildren<engine::Text>(true);
  if (moreText != nullptr) moreText->fontSize = 22;

  // The secondary menu unfolds under the main grid, on a panel of its own, clear of the HUD's
  // top band (stage name, counters) and above the auto button.
  // As many rows as the secondary labels fill, so a label added to SubLabels gets its room.
  constexpr int kSubRows = (static_cast<int>(std::size(SubLabels)) + kColumns - 1) / kColumns;
  // The row count is rounded up: 5 labels give (5 + 3) / 4 = 2 rows. The extra 24 is a margin of
  // 12 on each side, so two rows need 182 + 24 = 206.
  const engine::Vec2 panelSize{kColumns * kButton + (kColumns - 1) * kGap + 24,
                               kSubRows * kButton + (kSubRows - 1) * kGap + 24};
  engine::Image& panel = UiStyle::Panel(root.transform(), "SubMenu", panelSize);
  auto& panelRect = UiStyle::RectOf(panel.gameObject());
  // The panel's top-right corner hangs from the grid's bottom-right one, 6 lower and 6 further
  // right.
  panelRect.anchorMin = panelRect.anchorMax = {1, 0};
  panelRect.pivot = {1, 1};
  panelRect.anchoredPosition = {6, -6};
  panelRect.sizeDelta = panelSize;
  panel.gameObject().AddComponent<UiSubMenues>();
  std::vector<UiRedDotBase*> folded;
  index = 0;
  for (std::string_view label : SubLabels) {
    // Cells are counted afresh from the panel's own corner, and the shift of 12 keeps the buttons
    // inside its margin.
    engine::Vec2 p = GridPosition(index++);
    MainTabButtons& tab =
        MenuButton(panel.transform(), label, {p.x - 12, p.y - 12}, screenParent, screens, UiStyle::ButtonColor::Blue);
    buttons.push_back(&tab);
    engine::GameObject& button = tab.gameObject();
    UiRedDotBase* dot = nullptr;
    if (label == "미션") dot = &RedDot<UiDailyMissionRedDot>(button, &root, &more.gameObject());
    if (label == "우편") dot = &RedDot<UiPostRedDot>(button, &root, &more.gameObject());
    if (label == "패스") dot = &RedDot<UiPassRedDot>(button, &root, &more.gameObject());
    if (dot != nullptr) {
      // In both lists: `folded` is what the "more" button moves, `redDots` is the menu's full set.
      folded.push_back(dot);
      redDots.push_back(dot);
    }
  }
  // Relies on TextButton putting an Image on the button's own object, as the result is
  // dereferenced unchecked.
  engine::Image& moreIcon = *more.gameObject().GetComponent<engine::Image>();
  // Both sprites are the same, so unfolding changes the caption but not the picture.
  auto& moreButton = more.gameObject().AddComponent<SubMenu_MoreButton>(SubMenu_MoreButton::Parts{
      moreIcon, moreText, moreIcon.sprite, moreIcon.sprite, panel.gameObject(), std::move(folded)});
  return root.AddComponent<UiMainMenu>(UiMainMenu::Parts{std::move(buttons), moreButton, std::move(redDots)});
}

}  // namespace mageborn
