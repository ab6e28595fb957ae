/*
 * Maps game enums to the Korean names shown to the player. Costume and pet names are looked up in
 * the sheets through TableManager; the other names are fixed here or in the header. A value
 * without a name gets a placeholder text instead of an error, so callers always receive something
 * to display.
 */
#include "game/framework/CommonString.h"

#include "game/data/sheets/TableManager.h"

namespace mageborn {

namespace {
// Placeholder for content, items and dialog characters without a name; statuses use a different
// text of their own.
constexpr std::string_view kUnregistered = "미등록";
}

std::string CommonString::GetContentsName(ContentsType type) {
  switch (type) {
    case ContentsType::BonusDefense:
      return std::string(ContentsName_GoblinDefense);
    case ContentsType::SingleRaid:
      return std::string(ContentsName_Boss);
    case ContentsType::InfiniteTower:
      return std::string(ContentsName_InfinityTower);
    default:
      return std::string(kUnregistered);
  }
}

std::string CommonString::GetItemName(Item_Type type) {
  const int t = static_cast<int>(type);
  // The distance from costume0 is the sheet id, so costume0 looks up id 0. This relies on the
  // costume values staying consecutive and in the order of the ids. With no tables installed the
  // type falls through to the switch, which has no costume case and gives the placeholder.
  if (type >= Item_Type::costume0 && type <= Item_Type::costume3 && TableManager::IsInstance()) {
    if (const auto* row = TableManager::Instance().CostumeData().Find(t - static_cast<int>(Item_Type::costume0)))
      return row->name;
    return std::string(kUnregistered);
  }
  // Same scheme as for costumes, counted from pet0 in the pet sheet.
  if (type >= Item_Type::pet0 && type <= Item_Type::pet3 && TableManager::IsInstance()) {
    if (const auto* row = TableManager::Instance().PetDatas().Find(t - static_cast<int>(Item_Type::pet0)))
      return row->name;
    return std::string(kUnregistered);
  }
  switch (type) {
    case Item_Type::Gold:
      return "골드";
    case Item_Type::BlueStone:
      return "마나스톤";
    case Item_Type::MagicStone:
      return "기억의파편";
    case Item_Type::Memory:
      return "기억의조각";
    case Item_Type::Ticket:
      return "마계티켓";
    case Item_Type::Weapon0:
      return "무기0";
    case Item_Type::Weapon1:
      return "무기1";
    case Item_Type::Weapon2:
      return "무기2";
    case Item_Type::MagicBook1:
      return "마법책1";
    case Item_Type::MagicBook2:
      return "마법책2";
    default:
      return std::string(kUnregistered);
  }
}

// Goes through the int version, so an enum value outside the list also gets its fallback text.
std::string CommonString::GetStatusName(StatusType type) { return GetStatusName(static_cast<int>(type)); }

std::string CommonString::GetStatusName(int type) {
  // The position is the status number, so 3 gives the skill cooldown text; inserting a name in the
  // middle would rename all later statuses. Some stats appear twice, as a percentage and as a flat
  // value: magic attack is at 0 and at 11, health at 7 and at 12.
  static constexpr std::array<std::string_view, 16> kNames = {"마법공격력 증가(%)",
                                                              "크리티컬 확률(%)",
                                                              "크리티컬 데미지(%)",
                                                              "스킬 쿨타임 감소(%)",
                                                              "추가 스킬 데미지(%)",
                                                              "이동 속도",
                                                              "최소데미지 보정(%)",
                                                              "체력 증가(%)",
                                                              "마력 증가(%)",
                                                              "골드 획득 증가(%)",
                                                              "경험치 획득 증가(%)",
                                                              "마법공격력",
                                                              "체력",
                                                              "마력",
                                                              "5초당 체력 회복(%)",
                                                              "5초당 마력 회복(%)"};
  // Checked before the cast to an unsigned index; -1 and 16 both end here, while 15 is the last
  // valid number.
  if (type < 0 || type >= static_cast<int>(kNames.size())) return "등록필요";
  return std::string(kNames[static_cast<size_t>(type)]);
}

std::string CommonString::GetDialogTextName(DialogCharcterType type) {
  switch (type) {
    case DialogCharcterType::BeforeZelph:
      return "마왕 젤프";
    case DialogCharcterType::CurrentZelph:
      return "약해진 젤프";
    case DialogCharcterType::Manager:
      return "관리인 도비";
    default:
      return std::string(kUnregistered);
  }
}

}  // namespace mageborn
