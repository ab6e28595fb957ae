/*
 * Reads and marks the tutorial's progress in the user info table and supplies the text for each
 * task. The current step and the cleared flags are separate columns: SetClear adds a bit to the
 * flags and does not move the step on. Without a database manager the readers answer as for a
 * tutorial just begun, and marking returns false.
 */
#include "game/data/player/TutorialProgress.h"

#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/GameBalance.h"
#include "game/framework/CommonString.h"

namespace mageborn {

int TutorialProgress::CurrentStep() {
  if (!DatabaseManager::IsInstance()) return static_cast<int>(TutorialStep::_1_MoveField);
  return static_cast<int>(DatabaseManager::Instance().userInfoTable.Value(UserInfoTable::tutorialCurrentStep));
}

int64_t TutorialProgress::ClearFlags() {
  if (!DatabaseManager::IsInstance()) return 0;
  return static_cast<int64_t>(DatabaseManager::Instance().userInfoTable.Value(UserInfoTable::tutorialClearFlags));
}

bool TutorialProgress::SetClear(TutorialStep step) {
  return DatabaseManager::IsInstance() && SetClear(DatabaseManager::Instance(), step);
}

bool TutorialProgress::SetClear(DatabaseManager& db, TutorialStep step) {
  UserInfoTable& info = db.userInfoTable;
  // Once the chain is finished, later marks write nothing.
  if (static_cast<int>(info.Value(UserInfoTable::tutorialCurrentStep)) == static_cast<int>(TutorialStep::Clear))
    return false;
  const auto flags = static_cast<int64_t>(info.Value(UserInfoTable::tutorialClearFlags));
  const auto bit = static_cast<int64_t>(step);
  // Each step is a single bit, so flags 6 already hold steps 2 and 4: marking 4 again stops here,
  // while marking 8 stores 14.
  if ((flags & bit) != 0) return false;
  // All task bits together make 65534, far below 2^24, up to which a float holds every whole
  // number, so the cast loses nothing.
  info.UpData(UserInfoTable::tutorialClearFlags, static_cast<float>(flags | bit), false);
  return true;
}

bool TutorialProgress::IsTask(int step) {
  // step & (step - 1) removes the lowest set bit, leaving 0 only for a single flag: 8 & 7 is 0,
  // but 12 & 11 is 8. The range test is needed as well, because 0 and the finished mark would pass
  // the bit test.
  return step >= static_cast<int>(TutorialStep::_1_MoveField) &&
         step <= static_cast<int>(TutorialStep::_12_ClearGoblin) && (step & (step - 1)) == 0;
}

std::string TutorialProgress::TaskText(int step, int lastRewardGemNum) {
  using S = TutorialStep;
  switch (static_cast<S>(step)) {
    case S::_1_MoveField:
      return "맵 오른쪽 끝의 <color=#00ffffff>파란색</color> 포탈을\n이용해 사냥터로 이동하세요\n<color=yellow>(포탈에서 "
             "왼쪽패드의</color>\n<color=yellow>위쪽 버튼 입력)</color>";
    case S::_2_Jump:
      return "오른쪽의 점프 버튼을 두번 클릭해서 이단 점프를 해보세요";
    case S::_3_Down:
      return "1층에 올라간 다음,\n아래 방향키를 입력한\n상태로 점프 버튼을 클릭하여 \n아래로 하강 해보세요\n";
    case S::_3_KillEnemy:
      return "오른쪽의 스킬 버튼을 입력해 적을 처치해 보세요";
    case S::_4_AbilityUp:
      return "오른쪽 상단 능력치 메뉴에서 <color=yellow>골드</color>를 이용해 능력치를 올려보세요";
    case S::_5_SkillLevelUp:
      return "오른쪽 상단 스킬 메뉴에서 스킬의 레벨을 올려 보세요";
    case S::_6_Level5:
      return "캐릭터 레벨 5을 달성해 보세요";
    case S::_7_MissionReward:
      return "오른쪽 상단의 더보기 버튼을 클릭하고,미션 메뉴에서 보상을 수령해보세요";
    case S::_8_GetPet:
      return "오른쪽 상단 가방메뉴의 펫 탭에서 검은용 펫을 얻어보세요\n(무료)";
    case S::_9_GetBonusReward:
      return "오른쪽 상단 보너스메뉴에서 룰렛을 돌려보세요\n(자동뽑기 토글 클릭)";
    case S::_10_GetWeaponInShop:
      return "오른쪽 상단 상점메뉴에서 무기를 소환해 보세요";
    case S::_10_EquipWeapon:
      return "오른쪽 상단 가방메뉴의 무기 탭에서 무기를 장착해 보세요.";
    case S::_10_GetSkill:
      return "오른쪽 상단 스킬메뉴에서 스킬을 배워보세요.";
    case S::_11_Level20:
      return "캐릭터 레벨 20을 달성해 보세요";
    case S::_12_ClearGoblin:
      // The unlock level and the names are looked up on each call, and this is the one task that
      // uses lastRewardGemNum.
      return "레벨 " + std::to_string(GameBalance::bonusDungeonUnlockLevel) + "달성 후에\n오른쪽 상단 전투 메뉴에서\n" +
             CommonString::GetContentsName(ContentsType::BonusDefense) + "를 클리어 해보세요\n보상 : <color=yellow>" +
             CommonString::GetItemName(Item_Type::BlueStone) + " " + std::to_string(lastRewardGemNum) + "개</color>";
    case S::Clear:
      break;
  }
  // Reached by the finished mark and by a number that is no step, such as 6.
  return "미등록";
}

}  // namespace mageborn
