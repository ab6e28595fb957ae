/*
 * Puts a player on a floor between two portals, so that tests can check where a map change places
 * the player and which portals remain. A test picks the map and arrival side with OnMap, then
 * calls BuildPortals, then steps the scene and reads the objects through the stored pointers.
 * Those pointers are null until BuildPortals runs, and they do not own what they point to.
 */
#pragma once

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiStyle.h"
#include "game/battle/hud/UiMoveStick.h"
#include "game/battle/hud/UiQuickMoveBoard.h"
#include "game/battle/hud/UiQuickMoveThemaCell.h"
#include "game/battle/hud/UiQuickMoveThemaSet.h"
#include "game/battle/hud/UiReactionButton.h"
#include "game/battle/hud/UiStageNameIndicater.h"
#include "game/battle/world/Portal.h"
#include "game/framework/CommonString.h"
#include "tests/game/battle/WorldSideFixture.h"

namespace mageborn::testing {

// Two portals on a floor, the move pad, the reaction button and a player body.
class WorldSideNavigationTest : public WorldSideFixture {
 protected:
  // Map indices start at zero, so a table of 10 rows gives 9.
  int LastMap() { return static_cast<int>(TableManager::Instance().StageMapTable().dataArray.size()) - 1; }

  void OnMap(int idx, InitPlayerPortalPosit side) {
    // The index is saved before SetMapData runs, because that call takes no argument and has to
    // find the map in the saved data.
    db().userInfoTable.SetLocal(UserInfoTable::LastMap, static_cast<float>(idx));
    gm().SetMapData();
    gm().initPlayerPortalPosit = side;
  }

  // Two portals 30 units apart, a floor, the move pad, the reaction button and a player body.
  void BuildPortals() {
    engine::Scene::BuildScope scope(scene());
    AddBlock(nullptr, "BottomBlock", {20, -0.5f}, {60, 1});
    for (bool next : {false, true}) {
      // The flag picks name and place: false gives x = 5, true gives x = 35. Both are 3 high and
      // stand on the floor's top at y = 0.
      engine::GameObject& portal = AddBlock(nullptr, next ? "NextPortal" : "PrevPortal", {next ? 35.0f : 5.0f, 1.5f},
                                            {2, 3}, FieldLayers::PortalLayer);
      portal.GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
      portal.AddComponent<Portal>(next);
      (next ? nextPortal : prevPortal) = &portal;
    }
    stick = &scene().CreateGameObject("MovePad").AddComponent<UiMoveStick>(AutoManager::Instance().AutoMode);
    engine::Canvas& canvas = engine::UiStyle::CreateCanvas(scene(), "Canvas");
    button = &UiReactionButton::Build(canvas.transform());
    player = &scene().CreateGameObject("Player");
    player->SetTag("Player");
    player->SetLayer(LayerMasks::PlayerLayer);
    player->transform().SetPosition({20, 1});
    player->AddComponent<engine::Rigidbody2D>().SetFreezeRotation(true);
    player->AddComponent<engine::BoxCollider2D>(engine::Vec2{0.7f, 1.7f});
  }

  engine::GameObject* prevPortal = nullptr;
  engine::GameObject* nextPortal = nullptr;
  engine::GameObject* player = nullptr;
  UiMoveStick* stick = nullptr;
  UiReactionButton* button = nullptr;
};

}  // namespace mageborn::testing
