#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "backend/client/BackendResult.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/framework/CommonResourceContainer.h"
#include "game/framework/CommonString.h"
#include "game/framework/CommonUiContainer.h"
#include "game/screens/shell/SubMenu_MoreButton.h"
#include "game/screens/social/RankManager.h"
#include "game/screens/social/UiRankBoard.h"
#include "tests/game/screens/FieldShellFixture.h"

namespace mageborn {
namespace {

using RankingShotsTest = testing::FieldShellFixture;

backend::BackendResult Rows(int count) {
  const std::string sep(CommonString::ChatSplitChar);
  nlohmann::json rows = nlohmann::json::array();
  for (int i = 0; i < count; ++i) {
    const std::string profile = std::to_string(i % 4) + sep + std::to_string(i % 3 == 2 ? -1 : i % 4) + sep +
                                std::to_string(i % 5) + sep + std::to_string(i % 2 ? -1 : i % 5) + sep + "1200" + sep +
                                "마법사" + std::to_string(i + 1);
    rows.push_back({{"rank", {{"N", std::to_string(i + 1)}}},
                    {"score", {{"N", std::to_string(250 - i * 2)}}},
                    {"NickName", {{"S", profile}}}});
  }
  return backend::BackendResult::FromResponse({200, nlohmann::json{{"rows", rows}}.dump(), {}});
}

// Pictures to look at: the level board filled, the own row unranked, and the tower board waiting.
TEST_F(RankingShotsTest, LevelBoardFilledAndTowerBoardLoading) {
  ASSERT_TRUE(RankManager::IsInstance());
  // The shared pictures the game's start-up provides.
  engine().scenes().persistentScene().CreateGameObject("Common").AddComponent<CommonUiContainer>();
  CommonResourceContainer::SetResources(&engine().resources());
  Tap(menu().moreButton->gameObject());
  Tap(menu().Find("랭킹")->gameObject());
  auto* board = menu().Find("랭킹")->popupObject->GetComponent<UiRankBoard>();
  ASSERT_NE(board, nullptr);
  board->WhenListLoaded(Rows(100));
  Step();
  Shot("rank-level");
  board->Show(RankType::Infinity);
  Shot("rank-tower-loading");
  EXPECT_EQ(board->title->text, "랭킹(지하던전)");
}

}  // namespace
}  // namespace mageborn
