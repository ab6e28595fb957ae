#pragma once

#include <string>

#include "game/data/sheets/PetTableData.h"

namespace mageborn {

class DatabaseManager;
struct PetServerData;

// How a pet is got and worn: rented for a while by an ad (the pet with id 0), bought for blue
// stones, or bought in the shop. The bag's pet cells and the tutorial both go through it.
class PetRental {
 public:
  enum class GetType { Ad = 0, Gem = 1, Shop = 2 };
  // What a press of the pet's button does next.
  enum class Action { Equip, Rent, Buy, ShopOnly, None };
  static constexpr int RentalPetId = 0;
  // The tutorial step whose rental needs no ad.
  static constexpr int TutorialGetPetStep = 512;
  static constexpr const char* ShopOnlyText = "상점에서 구매 가능합니다.\n(패키지 상품)";

  PetRental(DatabaseManager& db, const PetTableData& row);

  const PetTableData& row() const { return row_; }
  PetServerData* record() const;
  bool Owned() const;
  bool IsEquipped() const;
  int RemainSec() const;
  // An owned pet that can be worn now: a rental only while time is left.
  bool Usable() const;
  Action NextAction() const;
  // The button's label; "\n" breaks its two lines.
  std::string ButtonLabel() const;
  // What the pet adds while owned, one line per effect, or "효과 없음".
  std::string EffectText() const;
  std::string StoneShortageText() const;

  // Gives the rental its full time, writes it and wears the pet.
  void Rent();
  // The tutorial's rental is free once: only while it is the tutorial's pet step and the rental
  // pet was never had. Returns whether it rented.
  bool CanRentFree() const;
  bool RentForTutorial();
  // Pays the stones, owns and wears the pet; false when the stones do not reach the price.
  bool Buy();
  void Equip();

  // A rental's minutes are shown as minutes, halves included ("1.5").
  static std::string Minutes(float seconds);

 private:
  DatabaseManager& db_;
  const PetTableData& row_;
};

}  // namespace mageborn
