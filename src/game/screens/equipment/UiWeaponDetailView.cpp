/*
 * Shows one weapon or magic book with its effects, and runs the level-up, upgrade and equip
 * actions on it. The view keeps only pointers to the sheet rows. GrowthOf makes a fresh ItemGrowth
 * from them whenever levels, copies or prices are needed, so the view caches no player values.
 * Initialize, OnEnable, a stone balance change and the actions all lead to Refresh, which redraws
 * everything from that state. The same class serves as the large view made by Build and as the
 * worn item's strip made by BuildSub; parts left null are skipped.
 */
#include "game/screens/equipment/UiWeaponDetailView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/battle/player/WeaponView.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/MagicBookData.h"
#include "game/data/sheets/SkillTableData.h"
#include "game/data/sheets/TableManager.h"
#include "game/data/sheets/WeaponData.h"
#include "game/data/sheets/WeaponEffectData.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/CommonString.h"
#include "game/framework/PopupManager.h"
#include "game/framework/SoundManager.h"
#include "game/framework/Utils.h"
#include "game/screens/equipment/ItemGrowth.h"
#include "game/screens/growth/UiSkillDescriptionPopup.h"
#include "game/screens/shell/UiTutorialManager.h"

namespace mageborn {

using engine::UiStyle;

namespace {

// The weapon wins if both rows are given. With neither, the id is -1 under the magic book kind, so
// callers that need a real item check the rows first, as Refresh does.
ItemGrowth GrowthOf(const WeaponData* w, const MagicBookData* m) {
  return w != nullptr ? ItemGrowth(DatabaseManager::Instance(), GachaKind::Weapon, w->id)
                      : ItemGrowth(DatabaseManager::Instance(), GachaKind::MagicBook, m != nullptr ? m->id : -1);
}

}  // namespace

UiWeaponDetailView::UiWeaponDetailView(const Parts& parts)
    : currentCompareView(parts.currentCompareView),
      nextCompareView(parts.nextCompareView),
      arrowObject(parts.arrowObject),
      nameText(parts.nameText),
      levelText(parts.levelText),
      compareAmount1(parts.compareAmount1),
      compareAmount2(parts.compareAmount2),
      upgradeButton(parts.upgradeButton),
      upgradeButtonText(parts.upgradeButtonText),
      levelUpButton(parts.levelUpButton),
      levelUpPrice(parts.levelUpPrice),
      equipButton(parts.equipButton),
      equipDescription(parts.equipDescription),
      weaponAbilityDescription(parts.weaponAbilityDescription),
      ownedAbilityDescription(parts.ownedAbilityDescription),
      weaponDetailViewSub(parts.weaponDetailViewSub),
      skillInfoButton(parts.skillInfoButton),
      skillDescriptionPopup(parts.skillDescriptionPopup) {}

// Pass one row and null for the other. The pointers are stored, not copied, so the rows must
// outlive the view. Passing two nulls makes Refresh return at once and leaves the earlier texts on
// screen.
void UiWeaponDetailView::Initialize(const WeaponData* weapon, const MagicBookData* magicBook) {
  weaponData = weapon;
  magicBookData = magicBook;
  Refresh();
}

// The balance decides whether the level-up button can be pressed, so a change in it redraws the
// view. A hidden view skips the work, because OnEnable refreshes it when it is shown again.
void UiWeaponDetailView::Start() {
  Own(DatabaseManager::Instance().goodsTable.GetTableData(GoodsTable::MagicStone)->SubscribeChanges([this](float) {
    if (gameObject().activeInHierarchy()) Refresh();
  }));
}

namespace {

// Weapons and magic books share one effect table and differ only in the column that holds the
// row's id. With no item the lookup uses -1; the callers turn a null result into an empty text.
const WeaponEffectData* EffectRow(const WeaponData* w, const MagicBookData* m) {
  const int effectId = w != nullptr ? w->weaponeffectid : m != nullptr ? m->magicbookeffectid : -1;
  return TableManager::Instance().WeaponEffectDatas().Find(effectId);
}

// By the stat, not by the size of its per-level value: a flat attack of 0.32 a level is no percentage.
bool IsPercent(int type) { return Utils::IsPercentStat(static_cast<StatusType>(type)); }

// One effect slot at the item's level and at its maximum.
std::string EffectLine(const ItemGrowth& item, int type, float base, float add, bool percent) {
  // -1 marks an unused slot, which adds nothing, not even a blank line.
  if (type == -1) return "";
  // Linear in the level. With base 0.1, add 0.01, level 5 and maximum 100, cur is 0.15 and top is
  // 1.1, which the percent branch shows as 15 and 110 percent.
  const double cur = item.Level() * add + base, top = item.MaxLevel() * add + base;
  if (percent)
    return CommonString::GetStatusName(type) + " " + Utils::FixedText(cur * 100, 1) +
           "%\n(MAX:" + Utils::FixedText(top * 100, 1) + "%)\n";
  return CommonString::GetStatusName(type) + " " + Utils::PlainText(cur) + "\n(MAX:" + Utils::PlainText(top) + ")\n";
}

}  // namespace

// Each slot is judged by its own stat, so one line may be a percentage while the other is a plain
// number.
std::string UiWeaponDetailView::EquipEffectText() const {
  const WeaponEffectData* e = EffectRow(weaponData, magicBookData);
  if (e == nullptr) return "";
  const ItemGrowth item = GrowthOf(weaponData, magicBookData);
  const int t1 = e->equipeffecttype1, t2 = e->equipeffecttype2;
  return "<size=26>장착 효과</size>\n" +
         EffectLine(item, t1, e->equipeffectbase1, e->equipeffectvalue1, IsPercent(t1)) +
         EffectLine(item, t2, e->equipeffectbase2, e->equipeffectvalue2, IsPercent(t2));
}

// Unlike the equip effects, both slots are printed as percentages whatever their stat: a value of
// 0.05 appears as 5 percent.
std::string UiWeaponDetailView::OwnedEffectText() const {
  const WeaponEffectData* e = EffectRow(weaponData, magicBookData);
  if (e == nullptr) return "";
  const ItemGrowth item = GrowthOf(weaponData, magicBookData);
  return "<size=26>보유 효과</size>\n" +
         EffectLine(item, e->haseffecttype1, e->haseffectbase1, e->haseffectvalue1, true) +
         EffectLine(item, e->haseffecttype2, e->haseffectbase2, e->haseffectvalue2, true);
}

// A linear search in table order. The loop variable is a reference, so the result points at the
// table's own element and not at a local copy.
const SkillTableData* UiWeaponDetailView::AwakeSkill() const {
  if (weaponData == nullptr) return nullptr;
  for (const SkillTableData& row : TableManager::Instance().SkillTable().dataArray) {
    if (row.awakeweaponidx == weaponData->id) return &row;
  }
  return nullptr;
}

// Picks the worn item of the same kind as the chosen one and hides the strip when nothing of that
// kind is worn. The strip's own weaponDetailViewSub is null, so its Refresh stops at the first
// line here and the calls do not nest further.
void UiWeaponDetailView::ShowSubDetailView() {
  if (weaponDetailViewSub == nullptr) return;
  DatabaseManager& db = DatabaseManager::Instance();
  const WeaponData* weapon = nullptr;
  const MagicBookData* book = nullptr;
  if (weaponData != nullptr) {
    weapon = ItemGrowth::WeaponRow(db.equipmentTable.Value(EquipmentTable::Weapon));
  } else {
    // -1 while no book is worn.
    book = ItemGrowth::MagicBookRow(db.equipmentTable.Value(EquipmentTable::MagicBook));
  }
  const bool shown = weapon != nullptr || book != nullptr;
  // Activating the strip can trigger its OnEnable and draw the item it held before. Initialize
  // comes afterwards and replaces that with the current one.
  weaponDetailViewSub->gameObject().SetActive(shown);
  if (shown) weaponDetailViewSub->Initialize(weapon, book);
}

void UiWeaponDetailView::SetSkillButton() {
  if (skillInfoButton == nullptr) return;
  skillInfoButton->interactable = AwakeSkill() != nullptr;
}

// Looks the skill up again instead of storing it, so the popup matches the item shown at the
// moment of the click.
void UiWeaponDetailView::OnclickSkillButton() {
  const SkillTableData* skill = AwakeSkill();
  if (skill == nullptr || skillDescriptionPopup == nullptr) return;
  skillDescriptionPopup->Initialize(*skill);
}

// Redraws every part from current data. Each part is tested for null because the strip from
// BuildSub has no buttons, arrow or next card. Calling it again is harmless, since it changes no
// item data.
void UiWeaponDetailView::Refresh() {
  if (weaponData == nullptr && magicBookData == nullptr) return;
  const ItemGrowth item = GrowthOf(weaponData, magicBookData);
  if (currentCompareView != nullptr) currentCompareView->Initialize(weaponData, magicBookData);
  if (nameText != nullptr) nameText->text = weaponData != nullptr ? weaponData->name : magicBookData->name;
  if (levelText != nullptr)
    levelText->text = "Lv : " + std::to_string(item.Level()) + " / " + std::to_string(item.MaxLevel());
  // The next item is the one whose id is one higher in the same table. At the end of the chain its
  // card, the arrow and the second amount are hidden.
  const bool hasNext = item.HasNext();
  if (nextCompareView != nullptr) {
    nextCompareView->gameObject().SetActive(hasNext);
    if (hasNext) {
      nextCompareView->Initialize(weaponData != nullptr ? ItemGrowth::WeaponRow(item.id() + 1) : nullptr,
                                  magicBookData != nullptr ? ItemGrowth::MagicBookRow(item.id() + 1) : nullptr);
    }
  }
  if (arrowObject != nullptr) arrowObject->SetActive(hasNext);
  // The number of upgrades the owned copies pay for now. With 3 upgrades at 5 copies each, the
  // amounts read "-15" under this item and "+3" under the next. With none possible and 2 copies
  // held, the first reads "2/5".
  const int n = item.UpgradeCount();
  if (compareAmount1 != nullptr) {
    compareAmount1->text = n > 0 ? "-" + std::to_string(n * item.RequireUpgrade())
                                 : std::to_string(item.Copies()) + "/" + std::to_string(item.RequireUpgrade());
  }
  if (compareAmount2 != nullptr) {
    compareAmount2->gameObject().SetActive(hasNext);
    if (hasNext) {
      const ItemGrowth next = GrowthOf(weaponData != nullptr ? ItemGrowth::WeaponRow(item.id() + 1) : nullptr,
                                       magicBookData != nullptr ? ItemGrowth::MagicBookRow(item.id() + 1) : nullptr);
      compareAmount2->text =
          n > 0 ? "+" + std::to_string(n) : std::to_string(next.Copies()) + "/" + std::to_string(item.RequireUpgrade());
    }
  }
  // Needs both a next item and enough copies for at least one upgrade. The label below tells the
  // two cases apart: only a missing next item shows the maximum text.
  if (upgradeButton != nullptr) upgradeButton->interactable = hasNext && n > 0;
  if (upgradeButtonText != nullptr) upgradeButtonText->text = hasNext ? upgradeText : maxLevelText;
  const bool owned = item.Owned();
  if (levelUpButton != nullptr) {
    levelUpButton->gameObject().SetActive(owned);
    const bool atMax = item.Level() >= item.MaxLevel();
    // A balance equal to the price is enough. The subscription made in Start keeps this state
    // current while the view is visible.
    levelUpButton->interactable =
        !atMax && item.Price() <= DatabaseManager::Instance().goodsTable.Value(GoodsTable::MagicStone);
    if (levelUpPrice != nullptr)
      levelUpPrice->text = atMax ? maxLevelText : "레벨업 " + Utils::ConvertBigFloat(item.Price());
  }
  if (equipButton != nullptr) {
    equipButton->gameObject().SetActive(owned);
    // The worn item's button stays visible but cannot be pressed, and its label says that the item
    // is worn.
    equipButton->interactable = !item.IsEquipped();
    if (equipDescription != nullptr) equipDescription->text = item.IsEquipped() ? "장착중" : "장착";
  }
  if (ownedAbilityDescription != nullptr) ownedAbilityDescription->text = OwnedEffectText();
  // The view from Build has no separate text for owned effects, so both lists are joined in this
  // one. The strip has two texts and keeps them apart.
  if (weaponAbilityDescription != nullptr)
    weaponAbilityDescription->text = ownedAbilityDescription != nullptr ? EquipEffectText() : AbilityDescription();
  ShowSubDetailView();
  SetSkillButton();
}

// A refusal ends here, with an alarm if it has a text, and neither redraws nor signals. After a
// paid level-up the view redraws first, so listeners to the signal find it already up to date.
void UiWeaponDetailView::OnClickLevelUpButton() {
  ItemGrowth item = GrowthOf(weaponData, magicBookData);
  const ItemGrowth::Refusal r = item.LevelUp();
  if (r != ItemGrowth::Refusal::None) {
    if (!item.Message(r).empty()) PopupManager::Instance().ShowAlarmMessage(item.Message(r));
    return;
  }
  if (weaponData != nullptr) {
    // Null: silent where no sound manager was made (scenes built for a test or a tool).
    if (SoundManager* s = SoundManager::InstanceOrNull()) s->PlayButtonSound();
  }
  Refresh();
  changed.Emit();
}

void UiWeaponDetailView::OnClickUpgradeButton() {
  ItemGrowth item = GrowthOf(weaponData, magicBookData);
  // Upgrade returns how many upgrades were made. When it made none, the list is not told to
  // redraw.
  if (item.Upgrade() > 0) {
    Refresh();
    changed.Emit();
  }
}

void UiWeaponDetailView::OnClickEquipButton() {
  ItemGrowth growth = GrowthOf(weaponData, magicBookData);
  growth.Equip();
  // Ownership is tested here as well, so pressing the button for a weapon the player lacks does
  // not clear the tutorial step. Magic books never clear it.
  if (weaponData != nullptr && growth.Owned()) UiTutorialManager::SetClear(TutorialStep::_10_EquipWeapon);
  Refresh();
  changed.Emit();
}

// Collects the parts in a local struct, then adds the component, whose part pointers are const.
// The click handlers come last because they need the finished view.
UiWeaponDetailView& UiWeaponDetailView::Build(engine::Transform& parent, UiWeaponDetailView& worn,
                                              UiSkillDescriptionPopup& skillPopup) {
  engine::GameObject& root = UiStyle::Node(parent, "UiWeaponDetailView");
  UiStyle::InsetFrame(root);
  // Designated initializers must follow the declaration order in Parts, so moving either field
  // there can break this line.
  Parts parts{.weaponDetailViewSub = &worn, .skillDescriptionPopup = &skillPopup};
  engine::Text& name = UiStyle::Label(root.transform(), "Name", "", 24, engine::TextAlignH::Center, true);
  UiStyle::RectOf(name.gameObject()).Place({0.5f, 1}, {0, -8}, {390, 34});
  name.color = UiStyle::kGold;
  parts.nameText = &name;
  WeaponView& current = WeaponView::Build(root.transform(), {96, 96});
  UiStyle::RectOf(current.gameObject()).Place({0.5f, 1}, {-110, -48}, {96, 96});
  parts.currentCompareView = &current;
  engine::Text& arrow = UiStyle::Label(root.transform(), "Arrow", "→", 40, engine::TextAlignH::Center, true);
  UiStyle::RectOf(arrow.gameObject()).Place({0.5f, 1}, {0, -70}, {80, 50});
  parts.arrowObject = &arrow.gameObject();
  WeaponView& next = WeaponView::Build(root.transform(), {96, 96});
  UiStyle::RectOf(next.gameObject()).Place({0.5f, 1}, {110, -48}, {96, 96});
  parts.nextCompareView = &next;
  engine::Text& a1 = UiStyle::Label(root.transform(), "CompareAmount1", "", 20, engine::TextAlignH::Center, true);
  UiStyle::RectOf(a1.gameObject()).Place({0.5f, 1}, {-110, -146}, {120, 28});
  parts.compareAmount1 = &a1;
  engine::Text& a2 = UiStyle::Label(root.transform(), "CompareAmount2", "", 20, engine::TextAlignH::Center, true);
  UiStyle::RectOf(a2.gameObject()).Place({0.5f, 1}, {110, -146}, {120, 28});
  parts.compareAmount2 = &a2;
  engine::Text& level = UiStyle::Label(root.transform(), "Level", "", 20, engine::TextAlignH::Center, true);
  UiStyle::RectOf(level.gameObject()).Place({0.5f, 1}, {0, -176}, {300, 28});
  parts.levelText = &level;
  engine::Text& ability = UiStyle::Label(root.transform(), "Ability", "", 17, engine::TextAlignH::Left);
  ability.alignV = engine::TextAlignV::Top;
  // The margins clear the neighbours: the level line ends 176 + 28 = 204 below the top and the
  // buttons reach 12 + 88 = 100 above the bottom, against 210 and 112 here.
  UiStyle::RectOf(ability.gameObject()).Stretch(16, 112, 16, 210);
  parts.weaponAbilityDescription = &ability;
  engine::Button& skill =
      UiStyle::TextButton(root.transform(), "SkillInfoButton", "각성 스킬", {112, 48}, UiStyle::ButtonColor::Purple);
  UiStyle::RectOf(skill.gameObject()).Place({1, 1}, {-12, -212}, {112, 48});
  if (auto* label = skill.gameObject().GetComponentInChildren<engine::Text>(true)) label->fontSize = 18;
  parts.skillInfoButton = &skill;

  // One row for each action button. The double pointers address fields of the local parts, so the
  // loop below fills the struct through them; it must finish before the component copies the
  // struct.
  struct Action {
    const char* name;
    UiStyle::ButtonColor color;
    engine::Button** button;
    engine::Text** label;
    void (UiWeaponDetailView::*click)();
  };
  const Action actions[] = {{"LevelUpButton", UiStyle::ButtonColor::Green, &parts.levelUpButton, &parts.levelUpPrice,
                             &UiWeaponDetailView::OnClickLevelUpButton},
                            {"UpgradeButton", UiStyle::ButtonColor::Purple, &parts.upgradeButton,
                             &parts.upgradeButtonText, &UiWeaponDetailView::OnClickUpgradeButton},
                            {"EquipButton", UiStyle::ButtonColor::Blue, &parts.equipButton, &parts.equipDescription,
                             &UiWeaponDetailView::OnClickEquipButton}};
  // The buttons are 128 wide and 134 apart, so they sit at -134, 0 and 134 with gaps of 6, centred
  // as a group.
  float x = -134;
  for (const Action& a : actions) {
    engine::Button& b = UiStyle::TextButton(root.transform(), a.name, "", {128, 88}, a.color);
    UiStyle::RectOf(b.gameObject()).Place({0.5f, 0}, {x, 12}, {128, 88});
    *a.button = &b;
    *a.label = b.gameObject().GetComponentInChildren<engine::Text>(true);
    if (*a.label != nullptr) {
      (*a.label)->fontSize = 19;
      (*a.label)->bestFit = true;
    }
    // A level-up sounds only when it is paid (and only for weapons).
    if (a.button == &parts.levelUpButton) ButtonSoundPlayer::OwnSound(b);
    x += 134;
  }
  auto& view = root.AddComponent<UiWeaponDetailView>(parts);
  view.Own(skill.onClick.Subscribe([&view] { view.OnclickSkillButton(); }));
  for (const Action& a : actions) {
    // Copied to a local so that the handler holds the member pointer itself. The actions array
    // ends with this function, so capturing the loop variable by reference would leave it
    // dangling.
    auto click = a.click;
    view.Own((*a.button)->onClick.Subscribe([&view, click] { (view.*click)(); }));
  }
  // Comes after the loop that handed the level-up button to OwnSound, so that choice is already in
  // place when the tree is walked.
  ButtonSoundPlayer::AttachAll(view.transform());
  return view;
}

// Fills only the display parts. Everything left null makes Refresh, ShowSubDetailView and
// SetSkillButton pass over actions and comparison, so no handler is subscribed here.
UiWeaponDetailView& UiWeaponDetailView::BuildSub(engine::Transform& parent, engine::Vec2 size) {
  engine::GameObject& root = UiStyle::Node(parent, "UiWeaponDetailViewSub");
  UiStyle::InsetFrame(root);
  UiStyle::RectOf(root).sizeDelta = size;
  Parts parts;
  engine::Text& worn = UiStyle::Label(root.transform(), "Worn", "장착중", 18, engine::TextAlignH::Center, true);
  UiStyle::RectOf(worn.gameObject()).Place({0, 1}, {10, -6}, {104, 26});
  worn.color = UiStyle::kGold;
  WeaponView& card = WeaponView::Build(root.transform(), {88, 88});
  UiStyle::RectOf(card.gameObject()).Place({0, 0}, {18, 12}, {88, 88});
  parts.currentCompareView = &card;
  engine::Text& name = UiStyle::Label(root.transform(), "Name", "", 20, engine::TextAlignH::Left, true);
  UiStyle::RectOf(name.gameObject()).Place({0, 1}, {124, -10}, {210, 30});
  name.bestFit = true;
  parts.nameText = &name;
  engine::Text& level = UiStyle::Label(root.transform(), "Level", "", 18, engine::TextAlignH::Left);
  UiStyle::RectOf(level.gameObject()).Place({0, 1}, {124, -44}, {210, 26});
  parts.levelText = &level;
  // Two columns, since the strip is wide and low.
  const float column = (size.x - 344) / 2;
  engine::Text* texts[2] = {};
  for (int i = 0; i < 2; ++i) {
    engine::Text& t =
        UiStyle::Label(root.transform(), i == 0 ? "EquipEffect" : "OwnedEffect", "", 15, engine::TextAlignH::Left);
    t.alignV = engine::TextAlignV::Top;
    t.bestFit = true;
    // The first 334 units belong to the card and name, and 10 are kept free at the right. For a
    // strip 944 wide, column is 300, so the texts start at 334 and 634 and are each 292 wide.
    UiStyle::RectOf(t.gameObject()).Place({0, 1}, {334 + i * column, -8}, {column - 8, size.y - 16});
    texts[i] = &t;
  }
  parts.weaponAbilityDescription = texts[0];
  parts.ownedAbilityDescription = texts[1];
  return root.AddComponent<UiWeaponDetailView>(parts);
}

}  // namespace mageborn
