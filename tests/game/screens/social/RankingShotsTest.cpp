#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "backend/client/BackendResult.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/DiskReads.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/framework/CommonResourceContainer.h"
#include "game/framework/CommonString.h"
#include "game/framework/CommonUiContainer.h"
#include "game/screens/shell/SubMenu_MoreButton.h"
#include "game/screens/social/RankManager.h"
#include "game/screens/social/UiRankBoard.h"
#include "game/screens/social/UiTopRankerView.h"
#include "tests/game/screens/FieldShellFixture.h"

namespace mageborn {
namespace {

class RankingShotsTest : public testing::FieldShellFixture {
 protected:
  UiRankBoard& OpenBoard() {
    // The shared pictures the game's start-up provides.
    engine().scenes().persistentScene().CreateGameObject("Common").AddComponent<CommonUiContainer>();
    CommonResourceContainer::SetResources(&engine().resources());
    Tap(menu().moreButton->gameObject());
    Tap(menu().Find("랭킹")->gameObject());
    auto* board = menu().Find("랭킹")->popupObject->GetComponent<UiRankBoard>();
    EXPECT_NE(board, nullptr);
    return *board;
  }
};

std::string Profile(int costume, int pet, int weapon, int book, const std::string& name) {
  const std::string sep(CommonString::ChatSplitChar);
  return std::to_string(costume) + sep + std::to_string(pet) + sep + std::to_string(weapon) + sep +
         std::to_string(book) + sep + "1200" + sep + name;
}

backend::BackendResult Rows(int count) {
  nlohmann::json rows = nlohmann::json::array();
  for (int i = 0; i < count; ++i) {
    const std::string profile =
        Profile(i % 4, i % 3 == 2 ? -1 : i % 4, i % 5, i % 2 ? -1 : i % 5, "마법사" + std::to_string(i + 1));
    rows.push_back({{"rank", {{"N", std::to_string(i + 1)}}},
                    {"score", {{"N", std::to_string(250 - i * 2)}}},
                    {"NickName", {{"S", profile}}}});
  }
  return backend::BackendResult::FromResponse({200, nlohmann::json{{"rows", rows}}.dump(), {}});
}

// Pictures to look at: the level and boss boards filled, the own row unranked, and the tower board waiting.
TEST_F(RankingShotsTest, LevelBoardFilledAndTowerBoardLoading) {
  ASSERT_TRUE(RankManager::IsInstance());
  UiRankBoard* board = &OpenBoard();
  board->WhenListLoaded(Rows(100));
  Step();
  Shot("rank-level");
  board->Show(RankType::Boss);
  Step(3);  // the board's own request is answered (no rows)
  board->WhenListLoaded(Rows(100));
  Step();
  Shot("rank-boss");
  board->Show(RankType::Infinity);
  Shot("rank-tower-loading");
  EXPECT_EQ(board->title->text, "랭킹(지하던전)");
}

// While the first answer is awaited the board builds its rows and draws them and the leader
// cells once, unseen; the answer's frame then sets only the answer's names and scores and draws
// every row and cell from kept pictures. (The leaders stand with nothing drawn from lists here:
// which costume and weapon to draw is known only with the answer.)
TEST_F(RankingShotsTest, TheFirstAnswersFrameOnlySetsItsNamesAndScores) {
  CommonUiContainer::InstanceOrNull()->costumeList.clear();
  CommonUiContainer::InstanceOrNull()->petCostumeList.clear();
  Tap(menu().moreButton->gameObject());
  Tap(menu().Find("랭킹")->gameObject());
  auto* board = menu().Find("랭킹")->popupObject->GetComponent<UiRankBoard>();
  ASSERT_NE(board, nullptr);
  for (int i = 0; i < 120 && !board->prepared(); ++i) Step();
  ASSERT_TRUE(board->prepared());
  EXPECT_EQ(board->rankViewContainer.size(), static_cast<size_t>(UiRankBoard::Count));
  // Nothing of the rehearsal stays on show.
  EXPECT_FALSE(board->listObject->activeSelf());
  for (const UiTopRankerCell* cell : UiTopRankerView::Instance().rankerCellList) {
    EXPECT_FALSE(cell->gameObject().activeSelf());
  }
  board->WhenListLoaded(Rows(100));
  Step();
  const engine::RenderStats& stats = engine::FindRenderer(engine())->stats();
  // Six rows show a name and a score each, and so do the three leaders.
  EXPECT_LE(stats.textRasterized, 6 * 2 + 3 * 2);
  EXPECT_EQ(stats.pictureMisses, 0);
  EXPECT_TRUE(UiTopRankerView::Instance().rankerCellList[0]->gameObject().activeSelf());
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.width > 0 && inner.height > 0 && inner.x >= outer.x && inner.y >= outer.y &&
         inner.xMax() <= outer.xMax() && inner.yMax() <= outer.yMax();
}

// Three leaders in other costumes, pets and weapons, drawn as they play: each character stands
// in its cell with the weapon on its hand and its pet at its feet, clear of each other and of
// the carried items and the name below. A profile of ids no list has keeps a character (the
// first costume) with nothing else.
TEST_F(RankingShotsTest, LeadersStandInTheirCostumesWithTheirPetsAndWeapons) {
  UiRankBoard& board = OpenBoard();
  // While the answer is awaited the board reads what any leader may show, a little a frame.
  for (int i = 0; i < 120 && !UiTopRankerView::Instance().prefetched(); ++i) Step();
  ASSERT_TRUE(UiTopRankerView::Instance().prefetched());
  engine::DiskReads::Watch reads;
  struct Leader {
    int costume, pet, weapon, book;
  };
  const Leader leaders[] = {{1, 0, 2, 1}, {2, 2, 5, -1}, {3, 1, 0, 3}};
  nlohmann::json rows = nlohmann::json::array();
  for (int i = 0; i < 3; ++i) {
    const Leader& l = leaders[i];
    rows.push_back(
        {{"rank", {{"N", std::to_string(i + 1)}}},
         {"score", {{"N", std::to_string(300 - i)}}},
         {"NickName", {{"S", Profile(l.costume, l.pet, l.weapon, l.book, "용사" + std::to_string(i + 1))}}}});
  }
  board.WhenListLoaded(backend::BackendResult::FromResponse({200, nlohmann::json{{"rows", rows}}.dump(), {}}));
  Step();
  EXPECT_TRUE(reads.reads().empty()) << reads.ToString();
  Step(30);  // a half second of idling
  Shot("rank-leaders");
  const auto& cells = UiTopRankerView::Instance().rankerCellList;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const UiTopRankerCell& cell = *cells[static_cast<size_t>(i)];
    const engine::SkeletonImage& character = *cell.costumeGraphic;
    const engine::SkeletonImage& pet = *cell.petGraphic;
    ASSERT_NE(character.skeleton(), nullptr);
    EXPECT_EQ(character.skeleton()->SkinName(), "costume" + std::to_string(leaders[i].costume));
    EXPECT_EQ(character.CurrentAnimation(), UiTopRankerCell::CharacterAnimation);
    ASSERT_EQ(character.bonePictures().size(), 1u);
    EXPECT_EQ(character.bonePictures()[0].bone, UiTopRankerCell::WeaponBone);
    EXPECT_EQ(character.bonePictures()[0].sprite.texture, CommonResourceContainer::GetWeaponSprite(leaders[i].weapon));
    ASSERT_TRUE(pet.gameObject().activeSelf());
    EXPECT_EQ(pet.CurrentAnimation(), UiTopRankerCell::PetAnimation);
    EXPECT_EQ(cell.magicBook->gameObject().activeSelf(), leaders[i].book >= 0);

    const engine::Rect box = engine::UiStyle::RectOf(cell.gameObject()).drawnRect();
    const engine::Rect figure = character.drawnBounds();
    const engine::Rect beside = pet.drawnBounds();
    EXPECT_TRUE(Inside(figure, box)) << figure.x << "," << figure.y << " " << figure.width << "x" << figure.height;
    EXPECT_TRUE(Inside(beside, box)) << beside.x << "," << beside.y << " " << beside.width << "x" << beside.height;
    EXPECT_FALSE(Overlap(figure, beside));
    // Canvas y runs up: both stand above the carried items, which sit above the name.
    const engine::Rect items = engine::UiStyle::RectOf(cell.weapon->gameObject()).drawnRect();
    const engine::Rect name = engine::UiStyle::RectOf(cell.nickName->gameObject()).drawnRect();
    EXPECT_GE(std::min(figure.y, beside.y), items.yMax());
    EXPECT_GE(items.y, name.yMax());
  }
  // The first leader is raised in the middle, the second and third beside it.
  const auto at = [&](int i) {
    return engine::UiStyle::RectOf(cells[static_cast<size_t>(i)]->gameObject()).drawnRect();
  };
  EXPECT_GT(at(0).y, at(1).y);
  EXPECT_LT(at(1).xMax(), at(0).x);
  EXPECT_GT(at(2).x, at(0).xMax());

  // The player second, with a profile of ids no list has.
  RankInfo me;
  me.Rank = 2;
  me.ParseProfile(Profile(99, 77, 9999, -5, "나"));
  board.WhenMyRankLoaded(RankType::Level, me);
  Step();
  const UiTopRankerCell& second = *cells[1];
  ASSERT_NE(second.costumeGraphic->skeleton(), nullptr);
  EXPECT_EQ(second.costumeGraphic->skeleton()->SkinName(), "default");
  EXPECT_TRUE(second.costumeGraphic->bonePictures().empty());
  EXPECT_FALSE(second.petGraphic->gameObject().activeSelf());
  EXPECT_FALSE(second.weapon->gameObject().activeSelf());
  EXPECT_FALSE(second.magicBook->gameObject().activeSelf());
  EXPECT_TRUE(Inside(second.costumeGraphic->drawnBounds(), engine::UiStyle::RectOf(second.gameObject()).drawnRect()));
}

}  // namespace
}  // namespace mageborn
