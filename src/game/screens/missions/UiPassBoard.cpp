/*
 * Builds a screen of two tabs, with one page behind each, and gathers its parts in a single screen
 * component. Build makes the tab button and the page for an index, lets the matching pass system
 * fill that page, then gives the tab images and the pages to the tab component. A click passes its
 * index to OnSelect there. Both pass systems receive the same title text of the frame.
 */
#include "game/screens/missions/UiPassBoard.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/screens/missions/UiDailyPassSystem.h"
#include "game/screens/missions/UiPassSystem.h"
#include "game/screens/shell/SeletableTab.h"

namespace mageborn {

void UiPassBoard::OnEnable() { transform().SetAsLastSibling(); }

UiPassBoard& UiPassBoard::Build(engine::Transform& parent) {
  using engine::UiStyle;
  constexpr engine::Vec2 kSize = UiGrowthScreen::FullSize;
  const Frame frame = BuildEmptyFrame(parent, "UiPassBoard", UiPassSystem::Title, kSize);
  engine::Transform& panel = frame.panel.transform();
  engine::Text& title = frame.title;
  UiPassSystem* levelPass = nullptr;
  UiDailyPassSystem* dailyPass = nullptr;
  // The page starts 20 from the left and 156 below the top, so taking off 40 and 176 leaves a
  // margin of 20 at the right and at the bottom.
  const engine::Vec2 pageSize{kSize.x - 40, kSize.y - 176};
  const char* labels[] = {UiPassSystem::Title, UiDailyPassSystem::Title};
  std::vector<engine::Button*> tabButtons;
  std::vector<engine::Image*> tabImages;
  std::vector<engine::GameObject*> pages;
  for (int i = 0; i < 2; ++i) {
    engine::Button& tab =
        UiStyle::TextButton(panel, std::string("Tab_") + labels[i], labels[i], {244, 66}, UiStyle::ButtonColor::Purple);
    // A step of 256 is the tab's 244 plus a gap of 12: the left edges fall at 20 and 276.
    UiStyle::RectOf(tab.gameObject()).Place({0, 1}, {20 + 256.0f * static_cast<float>(i), -80}, {244, 66});
    if (auto* label = tab.gameObject().GetComponentInChildren<engine::Text>(true)) label->fontSize = 24;
    tabButtons.push_back(&tab);
    tabImages.push_back(tab.gameObject().GetComponent<engine::Image>());
    engine::GameObject& page = UiStyle::Node(panel, i == 0 ? "LevelPassPage" : "DailyPassPage");
    UiStyle::RectOf(page).Place({0, 1}, {20, -156}, pageSize);
    pages.push_back(&page);
    // The daily page starts (and explains itself) only when first shown.
    if (i == 1) page.SetActive(false);
    if (i == 0) {
      levelPass = &UiPassSystem::Build(page.transform(), title, pageSize);
    } else {
      dailyPass = &UiDailyPassSystem::Build(page.transform(), title, pageSize);
    }
  }
  auto& tabs = panel.gameObject().AddComponent<SeletableTab>(std::move(tabImages), std::move(pages));
  auto& board = AddScreen<UiPassBoard>(frame, Parts{tabs, *levelPass, *dailyPass});
  // The index is captured by value because the loop variable is gone by the time of a click. It
  // has to match the order in which the images and pages were pushed.
  for (int i = 0; i < 2; ++i) board.Own(tabButtons[i]->onClick.Subscribe([&tabs, i] { tabs.OnSelect(i); }));
  ButtonSoundPlayer::AttachAll(board.transform());
  return board;
}

}  // namespace mageborn
