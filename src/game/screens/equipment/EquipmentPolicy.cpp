/*
 * Spends the balance run's currencies in one pass, started by Spend. Costume goes first because
 * its answer decides whether blue stones may go to summons. Draws come before upgrades, and
 * upgrades before equipping, so new copies can be merged and the best result worn. Levelling comes
 * last, when the worn weapon and book are settled.
 */
#include "game/screens/equipment/EquipmentPolicy.h"

#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"
#include "game/screens/equipment/CostumeReroll.h"
#include "game/screens/equipment/ItemGrowth.h"

namespace mageborn {

namespace {

struct Offer {
  int count, price;
};
constexpr int kSummonsPerReroll = 10;
// The shop's offers, largest first.
constexpr Offer kOffers[] = {{30, 1300}, {10, 450}, {1, 50}};

int RowCount(GachaKind kind) {
  TableManager& t = TableManager::Instance();
  return static_cast<int>(kind == GachaKind::Weapon ? t.WeaponTable().dataArray.size()
                                                    : t.MagicBookTable().dataArray.size());
}

}  // namespace

EquipmentPolicy::EquipmentPolicy(DatabaseManager& db, RandomFloatRange random)
    : db_(db), weapons_(db, GachaKind::Weapon, random), books_(db, GachaKind::MagicBook, random) {}

int EquipmentPolicy::summons() const { return static_cast<int>(db_.userInfoTable.Value(UserInfoTable::gachaNum)); }

void EquipmentPolicy::Spend() {
  if (!Costume()) Draw();
  for (GachaKind kind : {GachaKind::Weapon, GachaKind::MagicBook}) {
    Upgrade(kind);
    EquipBest(kind);
  }
  LevelWorn();
}

void EquipmentPolicy::Draw() {
  // The turn passes to the other kind only after a draw went out, and a refusal or an unanswered
  // write of the current kind ends the loop. With 1000 stones the first turn pays 450 for ten, and
  // the other kind can then do the same with the 550 left.
  for (int guard = 0; guard < 8; ++guard) {
    GachaDraw& draw = weaponNext_ ? weapons_ : books_;
    const Offer* offer = nullptr;
    for (const Offer& o : kOffers) {
      if (draw.CanGacha(o.price)) {
        offer = &o;
        break;
      }
    }
    if (offer == nullptr || draw.InFlight()) return;
    if (draw.Draw(offer->count, offer->price, {}) != GachaDraw::Outcome::Drawn) return;
    weaponNext_ = !weaponNext_;
  }
}

void EquipmentPolicy::Upgrade(GachaKind kind) {
  // Ids run upward from 0, so copies made for the next item are counted when its own turn comes in
  // this same pass.
  for (int id = 0; id < RowCount(kind); ++id) upgrades_ += ItemGrowth(db_, kind, id).Upgrade();
}

void EquipmentPolicy::EquipBest(GachaKind kind) {
  // Each item of a kind outranks the one before it.
  for (int id = RowCount(kind) - 1; id >= 0; --id) {
    ItemGrowth item(db_, kind, id);
    if (!item.Owned()) continue;
    if (!item.IsEquipped()) item.Equip();
    return;
  }
}

void EquipmentPolicy::LevelWorn() {
  const int weapon = db_.equipmentTable.Value(EquipmentTable::Weapon);
  const int book = db_.equipmentTable.Value(EquipmentTable::MagicBook);
  for (int guard = 0; guard < 10000; ++guard) {
    // Built anew on each pass, while the worn ids are read once because levelling does not change
    // what is worn. Price and level are asked again each time, as the last level-up moved both the
    // level and the stones. Equal prices favour the weapon.
    ItemGrowth w(db_, GachaKind::Weapon, weapon), b(db_, GachaKind::MagicBook, book);
    const bool canW = w.Exists() && w.CheckLevelUp() == ItemGrowth::Refusal::None;
    const bool canB = book >= 0 && b.Exists() && b.CheckLevelUp() == ItemGrowth::Refusal::None;
    if (!canW && !canB) return;
    // The cheaper of the two first.
    if (canW && (!canB || w.Price() <= b.Price())) {
      w.LevelUp();
    } else {
      b.LevelUp();
    }
  }
}

bool EquipmentPolicy::Costume() {
  TableManager& tables = TableManager::Instance();
  // The owned costume with the most slots is worn.
  const CostumeData* best = nullptr;
  for (const CostumeData& row : tables.Costume().dataArray) {
    // Only a strictly higher slot number replaces the choice, so the earlier row wins a tie.
    if (CostumeReroll(db_, row).Owned() && (best == nullptr || row.slotnum > best->slotnum)) best = &row;
  }
  if (best == nullptr) return false;
  CostumeReroll costume(db_, *best);
  if (!costume.IsEquipped()) costume.Equip();
  // Options of grade 3 and up are kept; the rest is rolled again.
  for (int s = 0; s < costume.Slots(); ++s) {
    const CostumeAbilityData* option = tables.CostumeAbilityData().Find(costume.Option(s));
    // ToggleLock flips, so without the Locked test a second pass would open the slot again.
    // Locking comes before CheckReroll because locks raise the price.
    if (option != nullptr && option->grade >= 3 && !costume.Locked(s)) costume.ToggleLock(s);
  }
  // A re-roll takes its turn once every ten summons; meanwhile the stones wait for it.
  if (rerolls_ * kSummonsPerReroll >= summons()) return false;
  switch (costume.CheckReroll()) {
    case CostumeReroll::Check::Ok:
      if (costume.Reroll()) ++rerolls_;
      return false;
    case CostumeReroll::Check::NoStones:
      return true;
    default:  // every slot locked: nothing to save for
      return false;
  }
}

}  // namespace mageborn
