/*
 * Decides whether a pet can be worn, rented or bought, and words its button to match. Ownership
 * and remaining time come from the pet's record, while the worn pet is an id in the equipment
 * table. An ad pet keeps its owned mark after the time runs out, so Usable adds a time test for
 * that type alone. Rent and Buy update the record first and then equip the pet.
 */
#include "game/screens/equipment/PetRental.h"

#include <cmath>
#include <cstdio>

#include "game/data/player/DatabaseManager.h"
#include "game/framework/CommonString.h"
#include "game/framework/Utils.h"

namespace mageborn {

namespace {

// Up to two decimals, without trailing zeros: 30, 1.5, 0.25.
std::string Short(double v) {
  char b[48];
  std::snprintf(b, sizeof b, "%.2f", v);
  std::string s = b;
  while (!s.empty() && s.back() == '0') s.pop_back();
  // 30.00 has become "30." by now: the point stopped the loop above before it could eat the zero
  // of 30.
  if (!s.empty() && s.back() == '.') s.pop_back();
  // A tiny negative such as -0.001 prints as -0.00 and would otherwise end as "-0".
  return s == "-0" ? "0" : s;
}

}  // namespace

PetRental::PetRental(DatabaseManager& db, const PetTableData& row) : db_(db), row_(row) {}

PetServerData* PetRental::record() const { return db_.petTable.Find(row_.stringid); }

bool PetRental::Owned() const {
  const PetServerData* r = record();
  return r != nullptr && r->hasItem.Value() == 1;
}

bool PetRental::IsEquipped() const { return db_.equipmentTable.Value(EquipmentTable::Pet) == row_.id; }

int PetRental::RemainSec() const {
  const PetServerData* r = record();
  return r == nullptr ? 0 : r->remainSec.Value();
}

bool PetRental::Usable() const {
  if (!Owned()) return false;
  return static_cast<GetType>(row_.petgettype) != GetType::Ad || RemainSec() > 0;
}

PetRental::Action PetRental::NextAction() const {
  switch (static_cast<GetType>(row_.petgettype)) {
    case GetType::Shop:
      return Owned() ? Action::Equip : Action::ShopOnly;
    case GetType::Gem:
      return Owned() ? Action::Equip : Action::Buy;
    case GetType::Ad:
      // A rental that has run out is still owned but not usable, so it goes back to Rent.
      return Usable() ? Action::Equip : Action::Rent;
  }
  return Action::None;
}

std::string PetRental::Minutes(float seconds) { return Short(seconds / 60.0); }

std::string PetRental::ButtonLabel() const {
  const std::string rent = "광고보고 대여\n(" + Minutes(row_.time) + "분)";
  const auto type = static_cast<GetType>(row_.petgettype);
  if (IsEquipped()) {
    if (type != GetType::Ad) return "장착중";
    // Whole minutes, rounded down: 119 seconds show 1 and the last 59 show 0. A worn rental
    // without time left offers the rental again.
    return RemainSec() > 0 ? "장착중\n" + std::to_string(RemainSec() / 60) + "분 남음" : rent;
  }
  switch (type) {
    case GetType::Ad:
      return Usable() ? "장착하기" : rent;
    case GetType::Shop:
      return Owned() ? "장착하기" : "상점에서\n구매가능";
    case GetType::Gem:
      return Owned() ? "장착하기" : Utils::ConvertBigFloat(static_cast<float>(row_.price));
  }
  return "";
}

std::string PetRental::EffectText() const {
  auto line = [](int type, float value) -> std::string {
    // A value of 0 marks an unused effect slot, and its empty line also keeps the line break below
    // from being added.
    if (value == 0) return "";
    // Percent stats are held as fractions, so 0.15 is shown as 15.
    const bool percent = Utils::IsPercentStat(static_cast<StatusType>(type));
    return CommonString::GetStatusName(type) + " : " + Short(percent ? value * 100.0 : value);
  };
  std::string out = line(row_.hastype1, row_.hasvalue1);
  const std::string second = line(row_.hastype2, row_.hasvalue2);
  if (!out.empty() && !second.empty()) out += "\n";
  out += second;
  return out.empty() ? "효과 없음" : out;
}

std::string PetRental::StoneShortageText() const {
  return CommonString::GetItemName(Item_Type::BlueStone) + "가 부족합니다.";
}

void PetRental::Rent() {
  PetServerData* r = record();
  if (r == nullptr) return;
  r->hasItem.Set(1);
  // The time is set, not added: renting with 40 seconds left on a 1800 second rental gives 1800,
  // not 1840.
  r->remainSec.Set(static_cast<int>(row_.time));
  db_.petTable.UpdateData(row_.stringid);
  db_.equipmentTable.ChangeEquip(EquipmentTable::Pet, row_.id);
}

bool PetRental::CanRentFree() const {
  if (static_cast<GetType>(row_.petgettype) != GetType::Ad) return false;
  // Owned stays 1 after a rental expires, so it also marks the free rental as taken.
  return static_cast<int>(db_.userInfoTable.Value(UserInfoTable::tutorialCurrentStep)) == TutorialGetPetStep &&
         !Owned();
}

bool PetRental::RentForTutorial() {
  if (!CanRentFree()) return false;
  Rent();
  return true;
}

// Tests neither the pet's type nor whether it is owned already; NextAction is what names Buy just
// for gem pets not yet owned.
bool PetRental::Buy() {
  PetServerData* r = record();
  if (r == nullptr) return false;
  GoodsTable& goods = db_.goodsTable;
  // Only whole stones count, so 99.9 held is compared as 99.
  if (std::trunc(goods.Value(GoodsTable::BlueStone)) < row_.price) return false;
  r->hasItem.Set(1);
  goods.SetLocal(GoodsTable::BlueStone, goods.Value(GoodsTable::BlueStone) - static_cast<float>(row_.price));
  // The price and the pet go in one transaction, so neither is written without the other.
  db_.SendTransaction({goods.Operation({GoodsTable::BlueStone}), db_.petTable.Operation({row_.stringid})}, true, {},
                      {});
  db_.equipmentTable.ChangeEquip(EquipmentTable::Pet, row_.id);
  return true;
}

void PetRental::Equip() {
  if (Usable()) db_.equipmentTable.ChangeEquip(EquipmentTable::Pet, row_.id);
}

}  // namespace mageborn
