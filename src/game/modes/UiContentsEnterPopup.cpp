/*
 * One popup serves several modes: Initialize stores the chosen mode, rewrites the texts and
 * switches the parts that belong to it on or off. The enter button passes the stored mode to the
 * entry and is disabled once the entry accepts, until whenSettled enables it again. Build creates
 * the parts with empty texts and leaves the popup hidden, so Initialize has to run before it is of
 * use. Closing just hides it, which leaves the mode and a pending entry as they are.
 */
#include "game/modes/UiContentsEnterPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/sheets/GameBalance.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/CommonString.h"
#include "game/modes/InfiniteTowerEnterView.h"
#include "game/modes/UiBonusDungeonEnterCount.h"
#include "game/screens/shell/UiManagerDescription.h"

namespace mageborn {

namespace {
using engine::UiStyle;
constexpr engine::Vec2 kSize{640, 460};
}  // namespace

// Returns string literals, so the pointer stays valid and is never null; a mode without a text
// gets an empty string. The cards of UiContentsBoard show the same texts.
const char* UiContentsEnterPopup::Description(ContentsType type) {
  switch (type) {
    case ContentsType::BonusDefense:
      return "성벽으로 몰려오는 고블린 도적단을 막아내세요.\n처치한 고블린마다 마나스톤 300개를 얻습니다.";
    case ContentsType::InfiniteTower:
      return "끝없이 이어지는 지하던전을 한 층씩 내려가세요.\n층을 깨면 다음 층이 열립니다.";
    case ContentsType::SingleRaid:
      return "거대한 보스에게 입힌 피해만큼 보상을 얻습니다.";
    default:
      return "";
  }
}

// Can be called again for another mode without closing first, so every part is set both ways and
// nothing is left over from the previous mode.
void UiContentsEnterPopup::Initialize(ContentsType type, int boss) {
  transform().SetAsLastSibling();
  contentsType = type;
  bossId = boss;
  if (rootObject) rootObject->SetActive(true);
  if (title) title->text = CommonString::GetContentsName(type);
  if (ticketPrice) ticketPrice->text = "X" + std::to_string(GameBalance::contentsEnterprice);
  if (descriptionText) descriptionText->text = Description(type);
  // The tower shows its next floor and reward where the others describe themselves.
  if (descriptionText) descriptionText->gameObject().SetActive(type != ContentsType::InfiniteTower);
  // BonusDefense shows the description and the entry count, InfiniteTower the tower view alone,
  // and SingleRaid the description alone.
  if (bonusDungeonObject) bonusDungeonObject->SetActive(type == ContentsType::BonusDefense);
  infinityTowerObject->gameObject().SetActive(type == ContentsType::InfiniteTower);
  infinityTowerObject->Refresh();
  // The popup may have been closed and opened again while an entry was pending; enabling the
  // button regardless would offer a second one.
  if (enterButton) enterButton->interactable = !entry.pending();
  // The guide explains the dungeon and the tower the first time their entry is opened.
  // Null: the guide lives on the field's shell; boards opened without it (tests) show none.
  UiManagerDescription* guide = UiManagerDescription::InstanceOrNull();
  if (guide != nullptr && type == ContentsType::BonusDefense) {
    guide->SetManagerDescription(ManagerDescriptionType::bonusDungeonDescription);
  } else if (guide != nullptr && type == ContentsType::InfiniteTower) {
    guide->SetManagerDescription(ManagerDescriptionType::infinityTowerDescription);
  }
}

void UiContentsEnterPopup::OnClickEnterButton() {
  // Guards calls that do not come through the button, which is disabled in that state.
  if (entry.pending()) return;
  // TryEnter comes first in the condition, so the entry is attempted even if there is no button to
  // disable. A refusal leaves the button enabled for another try.
  if (entry.TryEnter(contentsType) && enterButton) enterButton->interactable = false;
}

void UiContentsEnterPopup::ClosePopup() {
  if (rootObject) rootObject->SetActive(false);
}

UiContentsEnterPopup::UiContentsEnterPopup(const Parts& parts)
    : rootObject(&parts.rootObject),
      title(&parts.title),
      ticketPrice(&parts.ticketPrice),
      descriptionText(&parts.descriptionText),
      bonusDungeonObject(&parts.bonusDungeonObject),
      infinityTowerObject(&parts.infinityTowerObject),
      enterButton(&parts.enterButton) {
  // The counterpart of OnClickEnterButton: gives the button back when the entry reports that it
  // has settled.
  entry.whenSettled = [this] {
    if (enterButton) enterButton->interactable = true;
  };
}

UiContentsEnterPopup& UiContentsEnterPopup::Build(engine::Transform& parent) {
  engine::GameObject& root = UiStyle::Node(parent, "UiContentsEnterPopup");
  UiStyle::RectOf(root).Stretch();
  auto& dim = root.AddComponent<engine::Image>();
  dim.color = engine::Color{0, 0, 0, 0.5f};

  engine::Image& frame = UiStyle::Panel(root.transform(), "Panel", kSize);
  frame.sprite.clear();
  frame.type = engine::Image::Type::Simple;
  engine::Transform& panel = frame.transform();
  engine::Text& title = UiStyle::TitleBand(panel, "");
  engine::Text& text = UiStyle::Label(panel, "Description", "", 22, engine::TextAlignH::Center);
  UiStyle::RectOf(text.gameObject()).Place({0.5f, 1}, {0, -96}, {kSize.x - 60, 120});
  InfiniteTowerEnterView& tower = InfiniteTowerEnterView::Build(panel);
  UiStyle::RectOf(tower.gameObject()).Place({0.5f, 1}, {0, -88}, {580, 176});
  // From -88 down, with a height of 176, the view takes the same room as the description and the
  // entry count. They must not be shown together with it, which Initialize sees to.
  tower.gameObject().SetActive(false);

  engine::GameObject& count = UiStyle::Node(panel, "EnterCount");
  UiStyle::RectOf(count).Place({0.5f, 1}, {0, -226}, {400, 36});
  engine::Text& countText = UiStyle::Label(count.transform(), "Text", "", 22, engine::TextAlignH::Center, true);
  UiStyle::RectOf(countText.gameObject()).Stretch();
  countText.color = UiStyle::kGold;
  // This component writes the count by itself from the player's data; Initialize just shows or
  // hides the object around it.
  count.AddComponent<UiBonusDungeonEnterCount>(countText);

  // The price: the gem beside "X500".
  engine::GameObject& price = UiStyle::Node(panel, "Price");
  UiStyle::RectOf(price).Place({0.5f, 1}, {0, -276}, {220, 52});
  engine::GameObject& gem = UiStyle::Node(price.transform(), "Gem");
  UiStyle::RectOf(gem).Place({0, 0.5f}, {20, 0}, {48, 48});
  auto& gemImage = gem.AddComponent<engine::Image>();
  gemImage.sprite = "images/icon/goods/blue_stone";
  gemImage.preserveAspect = true;
  gemImage.raycastTarget = false;
  engine::Text& priceText = UiStyle::Label(price.transform(), "Text", "", 28, engine::TextAlignH::Left, true);
  UiStyle::RectOf(priceText.gameObject()).Place({0, 0.5f}, {80, 0}, {130, 52});

  engine::Button& close = UiStyle::TextButton(panel, "CloseButton", "닫기", {200, 88}, UiStyle::ButtonColor::Red);
  // Centres at -120 and 120 with a width of 200 leave a gap of 40 between the two buttons.
  UiStyle::RectOf(close.gameObject()).Place({0.5f, 0}, {-120, 24}, {200, 88});
  ButtonSoundPlayer::Attach(close);
  engine::Button& enter = UiStyle::TextButton(panel, "EnterButton", "입장", {200, 88}, UiStyle::ButtonColor::Green);
  UiStyle::RectOf(enter.gameObject()).Place({0.5f, 0}, {120, 24}, {200, 88});
  ButtonSoundPlayer::Attach(enter);
  // The order must follow the fields of Parts. Title, price and description are all Text
  // references, so swapping them would still compile and put the texts in the wrong places.
  auto& popup = root.AddComponent<UiContentsEnterPopup>(Parts{root, title, priceText, text, count, tower, enter});
  popup.Own(close.onClick.Subscribe([&popup] { popup.ClosePopup(); }));
  popup.Own(enter.onClick.Subscribe([&popup] { popup.OnClickEnterButton(); }));
  // Hidden after the handlers are subscribed; Initialize shows it.
  root.SetActive(false);
  return popup;
}

}  // namespace mageborn
