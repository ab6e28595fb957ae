/*
 * Builds the battle screen from a short local list of modes: each entry becomes a card with its
 * name, icon, description, open button and lock mask. The entry popup and the boss board are
 * created once and shared by the cards. A click on a card's button either opens the boss board or
 * fills the entry popup for that mode. The buttons are collected while the cards are built and
 * wired afterwards, because the handlers need the finished board.
 */
#include "game/modes/UiContentsBoard.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/CommonString.h"
#include "game/modes/UiBossContentsBoard.h"
#include "game/modes/UiContentsEnterPopup.h"
#include "game/modes/UiContentsLockMask.h"

namespace mageborn {

namespace {

using engine::UiStyle;

constexpr engine::Vec2 kSize = UiGrowthScreen::FullSize;
constexpr engine::Vec2 kCard{372, 500};

// What differs between the cards; the layout is the same for all of them. The name and the
// description are looked up from the type.
struct Card {
  ContentsType type;
  const char* icon;
  bool open;  // its mode scene exists, so the entry leads somewhere
};

}  // namespace

// Moves the screen in front of its siblings each time it is enabled, not just when it is built.
void UiContentsBoard::OnEnable() { transform().SetAsLastSibling(); }

UiContentsBoard& UiContentsBoard::Build(engine::Transform& parent) {
  const Frame frame = BuildEmptyFrame(parent, "UiContentsBoard", Title, kSize);
  engine::Transform& panel = frame.panel.transform();
  std::vector<UiContentsLockMask*> masks;
  std::vector<engine::Button*> openButtons;
  // The order here sets the order on screen and that of masks and openButtons.
  const Card cards[] = {{ContentsType::BonusDefense, "images/icon/goods/blue_stone", true},
                        {ContentsType::InfiniteTower, "images/icon/goods/magic_stone", true},
                        {ContentsType::SingleRaid, "images/icon/boss/boss_0", true}};
  // Left edges of the cards: 24, 410 and 796, a step of 386 from the width of 372 and a gap of 14.
  float x = 24;
  for (const Card& c : cards) {
    engine::GameObject& card = UiStyle::Node(panel, std::string("Card_") + CommonString::GetContentsName(c.type));
    UiStyle::RectOf(card).Place({0, 1}, {x, -100}, kCard);
    x += kCard.x + 14;
    auto& back = card.AddComponent<engine::Image>();
    back.color = UiStyle::kInset;
    back.cornerRadius = 14;
    back.frameColor = UiStyle::kGoldDark;
    back.frameWidth = 2;
    engine::Text& name = UiStyle::Label(card.transform(), "Name", CommonString::GetContentsName(c.type), 28,
                                        engine::TextAlignH::Center, true);
    name.color = UiStyle::kGold;
    UiStyle::RectOf(name.gameObject()).Place({0.5f, 1}, {0, -14}, {kCard.x - 20, 44});
    engine::GameObject& icon = UiStyle::Node(card.transform(), "Icon");
    UiStyle::RectOf(icon).Place({0.5f, 1}, {0, -70}, {120, 120});
    auto& image = icon.AddComponent<engine::Image>();
    image.sprite = c.icon;
    image.preserveAspect = true;
    image.raycastTarget = false;
    engine::Text& about = UiStyle::Label(card.transform(), "About", UiContentsEnterPopup::Description(c.type), 19,
                                         engine::TextAlignH::Center);
    about.wrap = true;
    about.alignV = engine::TextAlignV::Top;
    UiStyle::RectOf(about.gameObject()).Place({0.5f, 1}, {0, -206}, {kCard.x - 40, 150});
    engine::Button& open = UiStyle::TextButton(card.transform(), "OpenButton", c.open ? "도전" : "준비 중", {240, 88},
                                               c.open ? UiStyle::ButtonColor::Green : UiStyle::ButtonColor::Grey);
    UiStyle::RectOf(open.gameObject()).Place({0.5f, 0}, {0, 20}, {240, 88});
    open.interactable = c.open;
    // Added for a card that is not open as well, so openButtons[i] keeps belonging to cards[i] in
    // the wiring loop.
    openButtons.push_back(&open);
    if (c.open) ButtonSoundPlayer::Attach(open);

    // The lock covers the whole card, so a locked mode cannot be opened at all.
    engine::GameObject& mask = UiStyle::Node(card.transform(), "LockMask");
    // Made after the card's other children, which puts it over them.
    UiStyle::RectOf(mask).Stretch();
    auto& shade = mask.AddComponent<engine::Image>();
    shade.color = engine::Color{0, 0, 0, 0.72f};
    shade.cornerRadius = 14;
    // On a plate of its own, clear of the dimmed text under it.
    engine::GameObject& plate = UiStyle::Node(mask.transform(), "Plate");
    UiStyle::RectOf(plate).Place({0.5f, 0}, {0, 130}, {kCard.x - 40, 64});
    auto& plateImage = plate.AddComponent<engine::Image>();
    plateImage.color = UiStyle::kPanel;
    plateImage.cornerRadius = 10;
    plateImage.frameColor = UiStyle::kGoldDark;
    plateImage.frameWidth = 2;
    engine::Text& lockText = UiStyle::Label(plate.transform(), "Text", "", 30, engine::TextAlignH::Center, true);
    lockText.color = UiStyle::kGold;
    UiStyle::RectOf(lockText.gameObject()).Stretch();
    // The component sits on the card and not on the mask it is given, so hiding the mask does not
    // deactivate the component's own object.
    auto& lock = card.AddComponent<UiContentsLockMask>(c.type, mask, lockText);
    masks.push_back(&lock);
  }
  // Both hang from the screen's root instead of the panel, beside the cards' panel and not inside
  // its layout.
  UiContentsEnterPopup& enterPopup = UiContentsEnterPopup::Build(frame.root.transform());
  UiBossContentsBoard& bossBoard = UiBossContentsBoard::Build(frame.root.transform());
  // The masks are moved because they are not needed here again; openButtons is copied because the
  // loop below still reads it.
  auto& board = AddScreen<UiContentsBoard>(frame, Parts{enterPopup, bossBoard, std::move(masks), openButtons});
  for (size_t i = 0; i < std::size(cards); ++i) {
    if (!cards[i].open) continue;
    // A copy for the handler to capture: the cards array is local and gone by the time a button is
    // clicked.
    const ContentsType type = cards[i].type;
    // The raid has its own board of bosses; the others their entry popup.
    board.Own(openButtons[i]->onClick.Subscribe([&board, type] {
      if (type == ContentsType::SingleRaid) {
        board.bossBoard->Open();
      } else {
        board.enterPopup->Initialize(type);
      }
    }));
  }
  return board;
}

}  // namespace mageborn
