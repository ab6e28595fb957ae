#pragma once

#include <string>

namespace mageborn {

// One row of the "SkillTable" sheet; fields are the sheet's columns, in column order.
struct SkillTableData {
  int id = 0;
  std::string skillclassname;
  std::string skillname;
  std::string skilldesc;
  std::string skillicon;
  int awakemaxnum = 0;
  float movedelay = 0.0f;
  float cooltime = 0.0f;
  float usecost = 0.0f;
  float damageper = 0.0f;
  float damageaddvalue = 0.0f;
  int targetcount = 0;
  int hitcount = 0;
  float activeoffset = 0.0f;
  float targetrange = 0.0f;
  int skillgrade = 0;
  int awakeweaponidx = 0;
  int awakeweaponreqcount = 0;
  std::string activeeffectname1;
  std::string activeeffectname2;
  std::string hiteffectname;
  std::string skilltype;
  int displayorder = 0;
  std::string soundname;
};

}  // namespace mageborn
