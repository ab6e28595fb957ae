/*
 * Builds the shop screen as one object tree and hands its finished parts to the screen component.
 * Build lays out the summon tab first, then BuildProductTab appends a second tab button and page
 * to the same two lists. Those lists feed SeletableTab, so a button and its page must share an
 * index. Click handlers are subscribed once the component exists, because it owns the
 * subscriptions. The result view and the odds board hang from the frame's root rather than from a
 * page.
 */
#include "game/screens/equipment/UiShopScreen.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/screens/equipment/UiGachaPanel.h"
#include "game/screens/equipment/UiGachaPopup.h"
#include "game/screens/equipment/UiGachaResultView.h"
#include "game/screens/equipment/UiProbPopup.h"
#include "game/screens/shell/SeletableTab.h"
#include "game/screens/store/UiGemShop.h"
#include "game/screens/store/UiLimitShop.h"
#include "game/screens/store/UiPackageShop.h"
#include "game/screens/store/UiTicketBuyShop.h"

namespace mageborn {

namespace {

using engine::UiStyle;

constexpr engine::Vec2 kSize = UiGrowthScreen::FullSize;

}  // namespace

// Moves the screen behind its siblings in the child order each time it is enabled, so it is drawn
// over screens that were opened earlier.
void UiShopScreen::OnEnable() { transform().SetAsLastSibling(); }

void UiShopScreen::BuildProductTab(engine::Transform& panel, std::vector<engine::Button*>& tabs,
                                   std::vector<engine::GameObject*>& pages, Parts& parts) {
  // Read before the push below, so it is this tab's own position. Build calls with one tab in the
  // list, giving index 1 and x = 20 + 256 = 276, which is 12 past the end of the 244 wide first
  // tab.
  const int index = static_cast<int>(tabs.size());
  engine::Button& tab = UiStyle::TextButton(panel, "Tab_상품", "상품", {244, 66}, UiStyle::ButtonColor::Purple);
  UiStyle::RectOf(tab.gameObject()).Place({0, 1}, {20 + 256.0f * static_cast<float>(index), -80}, {244, 66});
  if (auto* label = tab.gameObject().GetComponentInChildren<engine::Text>(true)) label->fontSize = 24;
  tabs.push_back(&tab);
  engine::GameObject& page = UiStyle::Node(panel, "ProductPage");
  UiStyle::RectOf(page).Place({0, 1}, {20, -156}, {kSize.x - 40, kSize.y - 176});
  pages.push_back(&page);
  const engine::Vec2 listSize{kSize.x - 40, kSize.y - 176};
  engine::ScrollRect& list = UiStyle::ScrollList(page.transform(), "ProductList", listSize, 8);
  UiStyle::RectOf(list.gameObject()).Place({0, 1}, {0, 0}, listSize);
  engine::Transform& cells = list.content->gameObject().transform();
  // The ticket row is built straight into the list's content. The three shelves are components on
  // the list object and receive that content as their parent argument, so the order of these calls
  // matters for the order in the list.
  parts.ticketShop = &UiTicketBuyShop::Build(cells);
  parts.gemShop = &list.gameObject().AddComponent<UiGemShop>(cells);
  parts.packageShop = &list.gameObject().AddComponent<UiPackageShop>(cells);
  parts.limitShop = &list.gameObject().AddComponent<UiLimitShop>(cells);
}

UiShopScreen& UiShopScreen::Build(engine::Transform& parent) {
  const Frame frame = BuildEmptyFrame(parent, "UiShopScreen", Title, kSize);
  engine::Transform& panel = frame.panel.transform();
  Parts parts;

  engine::Button& tab = UiStyle::TextButton(panel, "Tab_소환", "소환", {244, 66}, UiStyle::ButtonColor::Purple);
  UiStyle::RectOf(tab.gameObject()).Place({0, 1}, {20, -80}, {244, 66});
  if (auto* label = tab.gameObject().GetComponentInChildren<engine::Text>(true)) label->fontSize = 24;
  std::vector<engine::Button*> tabButtons{&tab};

  engine::GameObject& page = UiStyle::Node(panel, "SummonPage");
  UiStyle::RectOf(page).Place({0, 1}, {20, -156}, {kSize.x - 40, kSize.y - 176});
  std::vector<engine::GameObject*> pages{&page};

  // The result view and the odds board cover the whole screen, over the panel.
  UiGachaResultView& results = UiGachaResultView::Build(frame.root.transform());
  parts.resultView = &results;
  UiProbPopup& odds = UiProbPopup::Build(frame.root.transform());
  parts.probPopup = &odds;

  UiGachaPopup& level = UiGachaPopup::Build(page.transform());
  UiStyle::RectOf(level.gameObject()).Place({0, 1}, {10, -30}, {600, 44});
  parts.gachaLevel = &level;
  engine::Button& oddsButton =
      UiStyle::TextButton(page.transform(), "OddsButton", "확률 정보", {180, 66}, UiStyle::ButtonColor::Green);
  UiStyle::RectOf(oddsButton.gameObject()).Place({1, 1}, {0, 0}, {180, 66});

  // The page is kSize.x - 40 wide. Taking off another 20 before halving leaves a gap of 20 between
  // the two panels, which are anchored to opposite bottom corners.
  const float columnWidth = (kSize.x - 40 - 20) / 2;
  UiGachaPanel& weapons = UiGachaPanel::Build(page.transform(), GachaKind::Weapon, results);
  UiStyle::RectOf(weapons.gameObject()).Place({0, 0}, {0, 0}, {columnWidth, 420});
  UiGachaPanel& books = UiGachaPanel::Build(page.transform(), GachaKind::MagicBook, results);
  UiStyle::RectOf(books.gameObject()).Place({1, 0}, {0, 0}, {columnWidth, 420});
  parts.weaponGacha = &weapons;
  parts.magicBookGacha = &books;
  // Must run before the images are collected and the lists are moved from, since it adds the
  // second entry to both.
  BuildProductTab(panel, tabButtons, pages, parts);
  std::vector<engine::Image*> tabImages;
  for (engine::Button* button : tabButtons) tabImages.push_back(button->gameObject().GetComponent<engine::Image>());
  auto& tabs = panel.gameObject().AddComponent<SeletableTab>(std::move(tabImages), std::move(pages));
  parts.tabs = &tabs;
  // The screen's part pointers are const and set from this struct in the constructor, so a part
  // filled in after this line would stay null in the screen.
  auto& shop = AddScreen<UiShopScreen>(frame, parts);
  shop.Own(oddsButton.onClick.Subscribe([&odds] {
    odds.gameObject().SetActive(true);
    odds.transform().SetAsLastSibling();
  }));
  // The index is captured by value, so each button keeps its own number after the loop ends.
  for (int i = 0; i < static_cast<int>(tabButtons.size()); ++i)
    shop.Own(tabButtons[static_cast<size_t>(i)]->onClick.Subscribe([&tabs, i] { tabs.OnSelect(i); }));
  // Order matters: the odds board goes last and so lies above the result view when both are
  // visible.
  results.transform().SetAsLastSibling();
  odds.transform().SetAsLastSibling();
  ButtonSoundPlayer::AttachAll(shop.transform());
  return shop;
}

}  // namespace mageborn
