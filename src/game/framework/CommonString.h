/*
 * Keeps the animation keys, object tags and display texts that several screens share in one place,
 * as compile-time constants. The static functions complement them by turning enum values into
 * names, some of which come from the loaded sheets and therefore are returned as owned strings
 * rather than views.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/framework/GameTypes.h"

namespace mageborn {

// Texts and names shared across the game's screens.
struct CommonString {
  static constexpr std::string_view RunAnimKey = "Run";
  static constexpr std::string_view WalkAnimKey = "Walk";
  static constexpr std::string_view Attack = "Attack";
  static constexpr std::string_view BottomBlock = "BottomBlock";
  static constexpr std::string_view Platform = "Platform";
  static constexpr std::string_view Notice = "알림";
  static constexpr std::string_view DataLoadFailedRetry = "데이터 로드에 실패했습니다.\n 다시 로드하시겠습니까?";
  static constexpr std::string_view NickNameError_400 = "잘못된 닉네임 입니다.";
  static constexpr std::string_view NickNameError_409 = "이미 존재하는 닉네임 입니다.";
  // Indexed by grade from 0. CommonUiContainer copies these names next to five frames and five
  // colours, so a new grade has to be added there too.
  static constexpr std::array<std::string_view, 5> WeaponGrade = {"저급", "일반", "레어", "유니크", "유물"};
  // GetItemName returns the same word for gold from its own literal, so a change of wording has to
  // be made in both places.
  static constexpr std::string_view GoldItemName = "골드";
  static constexpr std::string_view BonusSpinCoin = "마계코인";
  static constexpr std::string_view ContentsName_Boss = "보스전";
  static constexpr std::string_view ContentsName_GoblinDefense = "고블린 도적단 소탕";
  static constexpr std::string_view ContentsName_InfinityTower = "지하던전";
  static constexpr std::string_view ChatConnectString = "채팅 채널에 입장했습니다.";
  // U+25D9, the separator inside chat message texts.
  static constexpr std::string_view ChatSplitChar = "\u25D9";
  static constexpr std::string_view RankPrefix_Level = "레벨";
  // Refers to the content name instead of repeating it, so the ranking and the content list keep
  // the same wording; the same holds for the tower prefix below.
  static constexpr std::string_view RankPrefix_Boss = ContentsName_Boss;
  static constexpr std::string_view RankPrefix_Infinity = ContentsName_InfinityTower;
  static constexpr std::array<std::string_view, 6> ThemaName = {"마왕성 정원", "이상한 숲", "마법 동굴",
                                                                "리퍼의 영역", "지옥 입구", "지옥 성곽"};

  static std::string GetContentsName(ContentsType type);
  // Costume and pet names come from their sheets.
  static std::string GetItemName(Item_Type type);
  static std::string GetStatusName(StatusType type);
  // For callers that hold the status as a plain number; any value is accepted, and one outside the
  // list gives a fallback text.
  static std::string GetStatusName(int type);
  static std::string GetDialogTextName(DialogCharcterType type);
};

struct Tags {
  static constexpr std::string_view Player = "Player";
  static constexpr std::string_view Pet = "Pet";
  static constexpr std::string_view Platform = "Platform";
  static constexpr std::string_view Boss = "Boss";
};

}  // namespace mageborn
