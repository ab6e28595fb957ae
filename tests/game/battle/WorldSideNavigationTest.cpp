/*
 * Checks how the player gets from one field map to the next: which portals show, where an arriving
 * player is put, when the reaction button appears, and what the stage name display says. The
 * portal tests share one order of calls: the map and arrival side go into the game manager first,
 * then the scene is built, then frames are stepped so the new components can react to that state.
 * Input is faked by writing to the move stick and by placing the player straight into a portal.
 */
#include "game/battle/WorldSideFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiStyle.h"
#include "game/battle/Portal.h"
#include "game/battle/UiMoveStick.h"
#include "game/battle/UiReactionButton.h"
#include "game/battle/UiStageNameIndicater.h"

namespace mageborn::testing {
namespace {

TEST(WorldSideStageLabelTest, LabelsByChapterAndStage) {
  struct Case {
    int map;
    const char* label;
  };
  // Map 0 has a name of its own; after it the labels run in chapters of six. Map 7 gives (7 - 1) /
  // 6 + 1 = 2 and (7 - 1) % 6 + 1 = 1, so "2-1". The cases sit on both sides of each chapter
  // change, where an off-by-one would show.
  for (Case c : {Case{0, "마왕성 정원"}, Case{1, "1-1"}, Case{6, "1-6"}, Case{7, "2-1"}, Case{12, "2-6"}, Case{13, "3-1"}}) {
    EXPECT_EQ(UiStageNameIndicater::StageLabel(c.map), c.label) << c.map;
  }
}

class WorldSideNavigationTest : public WorldSideFixture {
 protected:
  // Map indexes start at 0. The size becomes an int before the subtraction, so an empty table
  // would give -1 and not a huge unsigned number.
  int LastMap() { return static_cast<int>(TableManager::Instance().StageMapTable().dataArray.size()) - 1; }

  void OnMap(int idx, InitPlayerPortalPosit side) {
    // The saved map has to be written before SetMapData, which makes it the current one: the tests
    // that pass 3 here then find currentMapIdx at 3.
    db().userInfoTable.SetLocal(UserInfoTable::LastMap, static_cast<float>(idx));
    gm().SetMapData();
    gm().initPlayerPortalPosit = side;
  }

  // Two portals 30 units apart, a floor, the move pad, the reaction button and a player body.
  void BuildPortals() {
    engine::Scene::BuildScope scope(scene());
    // The floor's top lies at y 0 and it runs from x -10 to 50, so it carries both portals and the
    // player between them.
    AddBlock(nullptr, "BottomBlock", {20, -0.5f}, {60, 1});
    for (bool next : {false, true}) {
      engine::GameObject& portal = AddBlock(nullptr, next ? "NextPortal" : "PrevPortal", {next ? 35.0f : 5.0f, 1.5f}, {2, 3},
                                            FieldLayers::PortalLayer);
      // A trigger lets the player stand inside the portal; a solid box would push the body out.
      portal.GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
      portal.AddComponent<Portal>().isNextPortal = next;
      (next ? nextPortal : prevPortal) = &portal;
    }
    stick = &scene().CreateGameObject("MovePad").AddComponent<UiMoveStick>();
    engine::Canvas& canvas = engine::UiStyle::CreateCanvas(scene(), "Canvas");
    button = &UiReactionButton::Build(canvas.transform());
    player = &scene().CreateGameObject("Player");
    player->SetTag("Player");
    player->SetLayer(LayerMasks::PlayerLayer);
    // Halfway between the portals, so the player touches neither until a test or an arrival moves
    // it.
    player->transform().SetPosition({20, 1});
    player->AddComponent<engine::Rigidbody2D>().SetFreezeRotation(true);
    player->AddComponent<engine::BoxCollider2D>(engine::Vec2{0.7f, 1.7f});
  }

  // These stay null until BuildPortals runs. The scene owns the objects, so nothing here frees
  // them.
  engine::GameObject* prevPortal = nullptr;
  engine::GameObject* nextPortal = nullptr;
  engine::GameObject* player = nullptr;
  UiMoveStick* stick = nullptr;
  UiReactionButton* button = nullptr;
};

TEST_F(WorldSideNavigationTest, FirstMapHidesThePreviousPortalYetPlacesTheArrivingPlayer) {
  OnMap(0, InitPlayerPortalPosit::Left);
  BuildPortals();
  Step();
  EXPECT_FALSE(prevPortal->activeSelf());
  EXPECT_TRUE(nextPortal->activeSelf());
  // The hidden portal still does the placing: its x of 5 plus 2 units inward gives 7.
  EXPECT_NEAR(player->transform().position().x, 7.0f, 1e-3f);
}

TEST_F(WorldSideNavigationTest, LastMapHidesTheNextPortalAndPlacesAPlayerComingBack) {
  OnMap(LastMap(), InitPlayerPortalPosit::Right);
  BuildPortals();
  Step();
  EXPECT_TRUE(prevPortal->activeSelf());
  EXPECT_FALSE(nextPortal->activeSelf());
  // The same 2 units inward from the other side: 35 - 2 = 33.
  EXPECT_NEAR(player->transform().position().x, 33.0f, 1e-3f);
}

TEST_F(WorldSideNavigationTest, StandingInAPortalOffersTheReactionButtonUnlessAutoHuntIsOn) {
  OnMap(3, InitPlayerPortalPosit::Left);
  BuildPortals();
  // The arrival placement happens in these frames. Moving the player before it would let the
  // placement undo the move.
  Step(30);
  player->transform().SetPosition({35, 1});
  Step(10);
  EXPECT_TRUE(button->shown());
  EXPECT_EQ(button->description->text, "다음맵");

  AutoManager::Instance().SetAuto(true);
  // Up is held inside the portal as well, so this also shows that auto-hunt blocks the map change,
  // not just the button.
  stick->Vertical = 1;
  Step(10);
  EXPECT_FALSE(button->shown());
  EXPECT_EQ(gm().currentMapIdx.Value(), 3);

  // Auto-hunt goes off again first, so that leaving the portal is the only reason left for the
  // button to hide.
  AutoManager::Instance().SetAuto(false);
  player->transform().SetPosition({20, 1});
  stick->Vertical = 0;
  Step(10);
  EXPECT_FALSE(button->shown());
}

TEST_F(WorldSideNavigationTest, UpInsideAPortalMovesOneMapEvenOverSeveralSteps) {
  OnMap(3, InitPlayerPortalPosit::Left);
  BuildPortals();
  Step(30);
  player->transform().SetPosition({35, 1});
  stick->Vertical = 1;
  // Up stays held for ten frames inside the portal, yet the map goes from 3 to 4 and no further.
  Step(10);
  EXPECT_EQ(gm().currentMapIdx.Value(), 4);
  EXPECT_EQ(gm().initPlayerPortalPosit, InitPlayerPortalPosit::Left);
}

TEST_F(WorldSideNavigationTest, StageArrowsHideAtTheEndsOfTheChain) {
  struct Case {
    int map;
    bool left;
    bool right;
  };
  for (Case c : {Case{0, false, true}, Case{5, true, true}, Case{LastMap(), true, false}}) {
    OnMap(c.map, InitPlayerPortalPosit::Left);
    engine::Canvas& canvas = engine::UiStyle::CreateCanvas(scene(), "Canvas");
    UiStageNameIndicater& indicator = UiStageNameIndicater::Build(canvas.transform(), nullptr);
    Step();
    EXPECT_EQ(indicator.leftButton->gameObject().activeSelf(), c.left) << c.map;
    EXPECT_EQ(indicator.rightButtln->gameObject().activeSelf(), c.right) << c.map;
    EXPECT_EQ(indicator.description->text, UiStageNameIndicater::StageLabel(c.map));
    // Each case builds its own canvas, so the old one is removed and a frame run before the next
    // map is set.
    scene().Destroy(canvas.gameObject());
    Step();
  }
}

TEST_F(WorldSideNavigationTest, StageIndicatorHidesInTheBossRaid) {
  // The mode is set before the indicator is built, and the whole object hides, not just its
  // arrows.
  gm().contentsType = ContentsType::SingleRaid;
  engine::Canvas& canvas = engine::UiStyle::CreateCanvas(scene(), "Canvas");
  UiStageNameIndicater& indicator = UiStageNameIndicater::Build(canvas.transform(), nullptr);
  Step();
  EXPECT_FALSE(indicator.gameObject().activeSelf());
}

}  // namespace
}  // namespace mageborn::testing
