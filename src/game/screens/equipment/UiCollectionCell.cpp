/*
 * Shows one monster of the collection and passes its two buttons on to MonsterCollection. Build
 * creates the widgets with mostly empty texts, and Initialize must follow to bind the row and
 * subscribe to the player's entry. From then on the soul count, level and bonus are written by
 * those subscriptions, so a button press changes the data and leaves the labels alone. The rule
 * object is made afresh for each action and holds no state of its own between presses.
 */
#include "game/screens/equipment/UiCollectionCell.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/CommonString.h"
#include "game/framework/PopupManager.h"
#include "game/framework/Utils.h"
#include "game/screens/equipment/MonsterCollection.h"
#include "game/screens/growth/UiGrowthScreen.h"

namespace mageborn {

using engine::UiStyle;

namespace {

// A successful action gives an empty message, so callers can pass every result here without
// testing it.
void Alarm(const std::string& text) {
  if (!text.empty()) PopupManager::Instance().ShowAlarmMessage(text);
}

// The badge of the monster's look (its template's skin).
std::string PictureOf(const EnemyTableData& row) {
  // The first template with the row's name wins; without a match the path stays empty.
  for (const auto& t : TableManager::Instance().EnemyTemplate().dataArray) {
    if (t.name == row.templatename) return "images/icon/monster/" + t.skin;
  }
  return "";
}

}  // namespace

void UiCollectionCell::Initialize(const EnemyTableData& row, int) {
  tableData = &row;
  title->text = row.name;
  picture->sprite = PictureOf(row);
  // The monster's own colour, as the field tints it.
  unsigned rgb = 0;
  // Only the seven-character form such as #ff8000 is read, skipping its first character. For other
  // text the picture keeps the colour it was built with.
  if (row.color.size() == 7 && std::sscanf(row.color.c_str() + 1, "%6x", &rgb) == 1) {
    // ff8000 splits into 255, 128 and 0, which become 1, about 0.5 and 0.
    picture->color = engine::Color{((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, 1};
  }
  // The rule object is a temporary, but the entry it returns belongs to the collection table and
  // outlives it.
  CollectionServerData* entry = MonsterCollection(DatabaseManager::Instance(), row).entry();
  // Without an entry there is nothing to follow: the soul and level labels stay empty, and both
  // buttons are refused with NoEntry, which shows no alarm.
  if (entry == nullptr) return;
  Own(entry->amount.Subscribe([this](int souls) {
    if (tableData != nullptr)
      gaugeDescription->text = std::to_string(souls) + "/" + std::to_string(tableData->collectionneedamount);
  }));
  Own(entry->level.Subscribe([this](int level) { WhenLevelChanged(level); }));
}

// Runs on level changes from either button. At max level both buttons are hidden and the level
// gives way to a fixed text, but the bonus line is still written.
void UiCollectionCell::WhenLevelChanged(int level) {
  if (tableData == nullptr) return;
  const bool below = level < tableData->collectionmaxlevel;
  upgradeButton->SetActive(below);
  upgradeGemButton->SetActive(below);
  levelText->text = below ? "Lv:" + std::to_string(level) : "최고레벨";
  levelText->color = below ? engine::Color::White() : engine::Color{0.45f, 0.9f, 0.45f, 1};
  if (updateButtonText != nullptr) updateButtonText->text = "흡수";
  if (updateGemButtonText != nullptr) updateGemButtonText->text = std::to_string(tableData->stoneprice);
  // The same product as MonsterCollection::Bonus, worked out from the level handed in: 0.5 a level
  // at level 4 reads as 2.
  abilityText->text = CommonString::GetStatusName(tableData->collectionabiltype) + " + " +
                      Utils::PlainText(tableData->collectionabilvalue * static_cast<double>(level));
}

void UiCollectionCell::OnClickCollectButton() {
  if (tableData == nullptr) return;
  Alarm(MonsterCollection::Message(MonsterCollection(DatabaseManager::Instance(), *tableData).Absorb()));
}

void UiCollectionCell::OnClickCollectionByGemButton() {
  if (tableData == nullptr) return;
  const MonsterCollection entry(DatabaseManager::Instance(), *tableData);
  // Asked before the popup so that a player who cannot pay gets the reason instead of a question.
  const MonsterCollection::Refusal r = entry.CheckBuy();
  if (r != MonsterCollection::Refusal::None) {
    Alarm(MonsterCollection::Message(r));
    return;
  }
  // Nothing is spent yet; the yes answer leads to CollectByGem.
  PopupManager::Instance().ShowYesNoPopup(std::string(CommonString::Notice), entry.BuyQuestion(),
                                          [this] { CollectByGem(); }, {});
}

void UiCollectionCell::CollectByGem() {
  if (tableData == nullptr) return;
  // Buy runs its check again, so a refusal that arose while the popup was open still ends as an
  // alarm.
  Alarm(MonsterCollection::Message(MonsterCollection(DatabaseManager::Instance(), *tableData).Buy()));
}

UiCollectionCell& UiCollectionCell::Build(engine::Transform& parent) {
  engine::GameObject& root = UiGrowthScreen::ListRow(parent, "UiCollectionCell", {1140, 104});
  engine::Image& picture = UiGrowthScreen::IconFrame(root.transform(), 88, 4);
  engine::Text& name = UiStyle::Label(root.transform(), "Title", "", 24, engine::TextAlignH::Left, true);
  UiStyle::RectOf(name.gameObject()).Place({0, 1}, {110, -12}, {260, 34});
  name.color = UiStyle::kGold;
  engine::Text& level = UiStyle::Label(root.transform(), "Level", "", 21, engine::TextAlignH::Left, true);
  UiStyle::RectOf(level.gameObject()).Place({0, 0}, {110, 14}, {200, 30});
  engine::Text& souls = UiStyle::Label(root.transform(), "Souls", "", 21, engine::TextAlignH::Left, true);
  UiStyle::RectOf(souls.gameObject()).Place({0, 0.5f}, {390, 0}, {190, 34});
  engine::Text& soulsHead = UiStyle::Label(root.transform(), "SoulsHead", "영혼", 18, engine::TextAlignH::Left, true);
  UiStyle::RectOf(soulsHead.gameObject()).Place({0, 0.5f}, {390, 30}, {120, 26});
  soulsHead.color = engine::Color{0.75f, 0.75f, 0.85f, 1};
  engine::Text& ability = UiStyle::Label(root.transform(), "Ability", "", 21, engine::TextAlignH::Left, true);
  UiStyle::RectOf(ability.gameObject()).Place({0, 0.5f}, {590, 0}, {250, 34});

  engine::Button& absorb =
      UiStyle::TextButton(root.transform(), "AbsorbButton", "흡수", {130, 84}, UiStyle::ButtonColor::Green);
  // The right edge sits at -158 and the gem button covers -150 to -10, which leaves a gap of 8.
  UiStyle::RectOf(absorb.gameObject()).Place({1, 0.5f}, {-158, 0}, {130, 84});
  engine::Button& gem = UiStyle::TextButton(root.transform(), "GemButton", "", {140, 84}, UiStyle::ButtonColor::Blue);
  UiStyle::RectOf(gem.gameObject()).Place({1, 0.5f}, {-10, 0}, {140, 84});
  auto* gemLabel = gem.gameObject().GetComponentInChildren<engine::Text>(true);
  // Keeps the price clear of the stone icon, which takes up 10 to 42.
  if (gemLabel != nullptr) UiStyle::RectOf(gemLabel->gameObject()).Stretch(44, 0, 8, 0);
  engine::GameObject& stone = UiStyle::Node(gem.transform(), "StoneIcon");
  UiStyle::RectOf(stone).Place({0, 0.5f}, {10, 0}, {32, 32});
  auto& stoneImage = stone.AddComponent<engine::Image>();
  stoneImage.sprite = "images/icon/goods/blue_stone";
  // The icon lies on the button and must not catch presses meant for it.
  stoneImage.raycastTarget = false;
  // The struct lives only for this call; the cell copies the addresses out of it. Designated
  // initializers have to keep the order in which Parts declares its members.
  auto& cell = root.AddComponent<UiCollectionCell>(Parts{
      .picture = picture,
      .title = name,
      .gaugeDescription = souls,
      .levelText = level,
      .abilityText = ability,
      .upgradeButton = absorb.gameObject(),
      .updateButtonText = absorb.gameObject().GetComponentInChildren<engine::Text>(true),
      .upgradeGemButton = gem.gameObject(),
      .updateGemButtonText = gemLabel,
  });
  // The cell owns the subscription to its own button, and capturing it by reference holds because
  // the component stays on root after Build returns.
  cell.Own(absorb.onClick.Subscribe([&cell] { cell.OnClickCollectButton(); }));
  cell.Own(gem.onClick.Subscribe([&cell] { cell.OnClickCollectionByGemButton(); }));
  ButtonSoundPlayer::AttachAll(cell.transform());
  return cell;
}

}  // namespace mageborn
