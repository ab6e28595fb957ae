/*
 * Shows one costume with its option slots and handles re-rolling and wearing it. Initialize binds
 * the board to a costume, subscribes to its ownership and to the worn costume, then fills price
 * and slots. The rules sit in CostumeReroll, made afresh for each action from the database and the
 * shown costume; this code turns its answers into alarms, a question or a redraw. A re-roll runs
 * from the hold button through OnClickGachaButton to GachaSLots, with a yes/no step when a top
 * grade is at stake.
 */
#include "game/screens/equipment/UiCostumeAbilityBoard.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/CostumeData.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/CommonString.h"
#include "game/framework/PopupManager.h"
#include "game/framework/SoundManager.h"
#include "game/screens/equipment/CostumeReroll.h"
#include "game/screens/equipment/UiCostumProbView.h"
#include "game/screens/equipment/UiCostumeAbilityCell.h"
#include "game/screens/shell/ContinueOpenButton.h"
#include "game/screens/shell/UiManagerDescription.h"

namespace mageborn {

using engine::UiStyle;

namespace {

constexpr engine::Vec2 kSize{780, 572};

void Alarm(const std::string& text) { PopupManager::Instance().ShowAlarmMessage(text); }

}  // namespace

void UiCostumeAbilityBoard::Start() {
  // Null: the guide lives on the field's shell; boards opened without it (tests) show none.
  if (UiManagerDescription* guide = UiManagerDescription::InstanceOrNull())
    guide->SetManagerDescription(ManagerDescriptionType::costumeGachaDesc);
}

// A question for a top grade switches the button off until it is answered; enabling the board
// switches it on again, whatever state it was left in.
void UiCostumeAbilityBoard::OnEnable() { continueOpenButton->canExecute = true; }

// Keeps the address of the costume, so pass a row that outlives the board's use of it, not a
// temporary. Can be called again for another costume.
void UiCostumeAbilityBoard::Initialize(const CostumeData& costume) {
  costumeData = &costume;
  uidescriptionBoard->text = costume.description;
  nameText->text = costume.name;
  // Cells are reused between costumes: the list grows to the largest slot count seen and never
  // shrinks. Going from 3 slots to 5 builds two cells; going on to 2 hides three.
  while (static_cast<int>(abilityCells.size()) < costume.slotnum) {
    UiCostumeAbilityCell& cell = UiCostumeAbilityCell::Build(*cellParent, kSize.x - 40);
    // The size is read before the push, so it is the new cell's index. Cells are 50 high at a step
    // of 56, which leaves a gap of 6: the third sits at -112.
    UiStyle::RectOf(cell.gameObject())
        .Place({0.5f, 1}, {0, -56.f * static_cast<float>(abilityCells.size())}, {kSize.x - 40, 50});
    abilityCells.push_back(&cell);
  }
  for (size_t i = 0; i < abilityCells.size(); ++i)
    abilityCells[i]->gameObject().SetActive(static_cast<int>(i) < costume.slotnum);
  // Drops the previous costume's subscriptions first; otherwise a change in its ownership would
  // still switch this costume's buttons.
  disposable_.Clear();
  if (CostumeServerData* record = DatabaseManager::Instance().costumeServerTable.Find(costume.stringid)) {
    disposable_ += record->hasCostume.Subscribe([this](bool has) {
      notExistText->SetActive(!has);
      abilityGachaButton->SetActive(has);
      costumeEquipButton->SetActive(has);
    });
  }
  if (auto* worn = DatabaseManager::Instance().equipmentTable.GetTableData(EquipmentTable::Costume)) {
    disposable_ += worn->Subscribe([this](int id) {
      if (equipText != nullptr && costumeData != nullptr) equipText->text = id == costumeData->id ? "장착중" : "장착";
    });
  }
  UpdatePrice();
  RefreshUi();
}

// Also handed to the slot cells as their callback, so that toggling a lock brings the shown price
// up to date.
void UiCostumeAbilityBoard::UpdatePrice() {
  if (costumeData == nullptr) return;
  price = CostumeReroll(DatabaseManager::Instance(), *costumeData).Price();
  priceText->text = std::to_string(price);
}

void UiCostumeAbilityBoard::RefreshUi() {
  if (costumeData == nullptr) return;
  const CostumeReroll costume(DatabaseManager::Instance(), *costumeData);
  // Bounded by both counts, since the slots come from CostumeReroll and the cells were built from
  // the sheet's slot number.
  for (int s = 0; s < costume.Slots() && s < static_cast<int>(abilityCells.size()); ++s) {
    abilityCells[static_cast<size_t>(s)]->Initialize(*costumeData, costume.Option(s), s, [this] { UpdatePrice(); });
  }
  costumePicture->sprite = "images/icon/costume/costume_" + std::to_string(costumeData->id);
}

// Runs for each event of the hold button, so repeatedly while it is held. With nothing at stake it
// re-rolls at once; a top grade asks first, and other results are told to the player.
void UiCostumeAbilityBoard::OnClickGachaButton() {
  if (costumeData == nullptr) return;
  const CostumeReroll costume(DatabaseManager::Instance(), *costumeData);
  const CostumeReroll::Check check = costume.CheckReroll();
  switch (check) {
    case CostumeReroll::Check::Ok:
      GachaSLots();
      return;
    case CostumeReroll::Check::TopGrade:
      // Set before the popup opens, so that holding the button can't go on asking behind the
      // question. Both answers set it back: No here, Yes in GachaSLots.
      continueOpenButton->canExecute = false;
      PopupManager::Instance().ShowYesNoPopup(
          std::string(CommonString::Notice), CostumeReroll::TopGradeQuestion, [this] { GachaSLots(); },
          [this] { continueOpenButton->canExecute = true; });
      return;
    default:
      Alarm(costume.Message(check));
  }
}

// Reached straight from the button or from the question's Yes. It plays the button sound itself,
// so repeats while held are heard too.
void UiCostumeAbilityBoard::GachaSLots() {
  if (costumeData == nullptr) return;
  // Null: silent where no sound manager was made (scenes built for a test or a tool).
  if (SoundManager* s = SoundManager::InstanceOrNull()) s->PlayButtonSound();
  // Comes before the check, so a refused re-roll still leaves the button usable.
  continueOpenButton->canExecute = true;
  // Checked again: the stones or the locks may have changed while the question was open.
  CostumeReroll costume(DatabaseManager::Instance(), *costumeData);
  const CostumeReroll::Check check = costume.CheckReroll();
  // A top grade passes here, because asking about it is the caller's part; asking again would
  // never let the re-roll through.
  if (check != CostumeReroll::Check::Ok && check != CostumeReroll::Check::TopGrade) {
    Alarm(costume.Message(check));
    return;
  }
  costume.Reroll();
  RefreshUi();
}

// Success needs no redraw here: the label follows the worn costume through the subscription made
// in Initialize.
void UiCostumeAbilityBoard::OnClickEquipButton() {
  if (costumeData == nullptr) return;
  switch (CostumeReroll(DatabaseManager::Instance(), *costumeData).Equip()) {
    case CostumeReroll::EquipResult::NotOwned:
      Alarm(CostumeReroll::NotOwnedText);
      break;
    case CostumeReroll::EquipResult::AlreadyEquipped:
      Alarm(CostumeReroll::AlreadyEquippedText);
      break;
    case CostumeReroll::EquipResult::Equipped:
      break;
  }
}

// The odds popup goes under `popupParent` rather than the board, so that it can cover more than
// the board's own area.
UiCostumeAbilityBoard& UiCostumeAbilityBoard::Build(engine::Transform& parent, engine::Transform& popupParent) {
  engine::GameObject& root = UiStyle::Node(parent, "UiCostumeAbilityBoard");
  UiStyle::InsetFrame(root);
  UiStyle::RectOf(root).sizeDelta = kSize;

  engine::GameObject& picture = UiStyle::Node(root.transform(), "CostumePicture");
  UiStyle::RectOf(picture).Place({0, 1}, {20, -16}, {150, 150});
  auto& image = picture.AddComponent<engine::Image>();
  image.raycastTarget = false;
  engine::Text& name = UiStyle::Label(root.transform(), "Name", "", 28, engine::TextAlignH::Left, true);
  UiStyle::RectOf(name.gameObject()).Place({0, 1}, {190, -20}, {570, 40});
  name.color = UiStyle::kGold;
  engine::Text& description = UiStyle::Label(root.transform(), "Description", "", 20, engine::TextAlignH::Left);
  description.alignV = engine::TextAlignV::Top;
  UiStyle::RectOf(description.gameObject()).Place({0, 1}, {190, -66}, {570, 56});
  engine::Text& missing =
      UiStyle::Label(root.transform(), "NotExist", "보유하지 않은 코스튬입니다. 상점에서 구매할 수 있습니다.", 19,
                     engine::TextAlignH::Left, true);
  missing.color = engine::Color{1, 0.55f, 0.5f, 1};
  UiStyle::RectOf(missing.gameObject()).Place({0, 1}, {190, -126}, {570, 32});

  engine::GameObject& slots = UiStyle::Node(root.transform(), "Slots");
  // Leaves 572 - 100 - 186 = 286 in height between the picture and the buttons. Five slots take 4
  // * 56 + 50 = 274; a sixth would need 330 and run out of the area.
  UiStyle::RectOf(slots).Stretch(20, 100, 20, 186);

  UiCostumProbView& odds = UiCostumProbView::Build(popupParent);
  engine::Button& oddsButton =
      UiStyle::TextButton(root.transform(), "CostumeOddsButton", "옵션 확률", {170, 76}, UiStyle::ButtonColor::Green);
  UiStyle::RectOf(oddsButton.gameObject()).Place({0, 0}, {20, 14}, {170, 76});

  engine::Button& reroll =
      UiStyle::TextButton(root.transform(), "RerollButton", "", {250, 76}, UiStyle::ButtonColor::Purple);
  UiStyle::RectOf(reroll.gameObject()).Place({0.5f, 0}, {40, 14}, {250, 76});
  engine::Text* label = reroll.gameObject().GetComponentInChildren<engine::Text>(true);
  if (label != nullptr) {
    label->text = "옵션 변경";
    label->fontSize = 24;
    // The right inset of 110 keeps the label clear of the stone icon, whose left edge is 74 + 32 =
    // 106 from the button's right side.
    UiStyle::RectOf(label->gameObject()).Stretch(10, 0, 110, 0);
  }
  engine::GameObject& stone = UiStyle::Node(reroll.transform(), "PriceIcon");
  UiStyle::RectOf(stone).Place({1, 0.5f}, {-74, 0}, {32, 32});
  auto& stoneImage = stone.AddComponent<engine::Image>();
  stoneImage.sprite = "images/icon/goods/blue_stone";
  stoneImage.raycastTarget = false;
  engine::Text& priceText = UiStyle::Label(reroll.transform(), "Price", "", 22, engine::TextAlignH::Left, true);
  UiStyle::RectOf(priceText.gameObject()).Place({1, 0.5f}, {-8, 0}, {64, 40});
  auto& hold = reroll.gameObject().AddComponent<ContinueOpenButton>();
  ButtonSoundPlayer::OwnSound(reroll);  // each reroll sounds, also while held

  engine::Button& equip =
      UiStyle::TextButton(root.transform(), "CostumeEquipButton", "장착", {170, 76}, UiStyle::ButtonColor::Blue);
  UiStyle::RectOf(equip.gameObject()).Place({1, 0}, {-20, 14}, {170, 76});
  // Designated initialisers must follow the order in which Parts declares its fields.
  auto& board = root.AddComponent<UiCostumeAbilityBoard>(Parts{
      .nameText = name,
      .uidescriptionBoard = description,
      .cellParent = slots.transform(),
      .notExistText = missing.gameObject(),
      .abilityGachaButton = reroll.gameObject(),
      .costumeEquipButton = equip.gameObject(),
      .costumePicture = image,
      .priceText = priceText,
      .equipText = equip.gameObject().GetComponentInChildren<engine::Text>(true),
      .continueOpenButton = hold,
      .probView = odds,
  });
  board.Own(oddsButton.onClick.Subscribe([&odds] {
    odds.gameObject().SetActive(true);
    odds.transform().SetAsLastSibling();
  }));
  // Listens to the hold component, not the button's own click, so a tap and a hold share one path.
  board.Own(hold.OnEvent.Subscribe([&board] { board.OnClickGachaButton(); }));
  board.Own(equip.onClick.Subscribe([&board] { board.OnClickEquipButton(); }));
  ButtonSoundPlayer::AttachAll(board.transform());
  return board;
}

}  // namespace mageborn
