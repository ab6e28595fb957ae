#pragma once

#include <string>

namespace mageborn {

// One row of the "EnemyTable" sheet; fields are the sheet's columns, in column order.
struct EnemyTableData {
  int id = 0;
  std::string color;
  std::string templatename;
  std::string name;
  float attackpower = 0.0f;
  float movespeed = 0.0f;
  float hp = 0.0f;
  float exp = 0.0f;
  float gold = 0.0f;
  float gold_fac = 0.0f;
  int collectionabiltype = 0;
  int collectionmaxlevel = 0;
  int collectionneedamount = 0;
  int stoneprice = 0;
  float collectionabilvalue = 0.0f;
  bool usecollection = false;
  float knockbackpower = 0.0f;
  bool useonedamage = false;
  bool ishardenemy = false;
  std::string collectionkey;
};

}  // namespace mageborn
