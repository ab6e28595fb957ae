#include "game/screens/shell/FieldShell.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiStyle.h"
#include "game/battle/BattleObjectManager.h"
#include "game/battle/FieldScene.h"
#include "game/battle/hud/HudLayout.h"
#include "game/battle/hud/UiQuickButtons.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/player/GoodsTable.h"
#include "game/framework/CommonUiContainer.h"
#include "game/modes/BossContentsPortal.h"
#include "game/modes/ContentsMapTemplates.h"
#include "game/modes/GameManager.h"
#include "game/modes/UiContentsBoard.h"
#include "game/screens/equipment/UiCollectionBoard.h"
#include "game/screens/equipment/UiConsumableShop.h"
#include "game/screens/equipment/UiCostume.h"
#include "game/screens/equipment/UiEnventoryBoard.h"
#include "game/screens/equipment/UiShopScreen.h"
#include "game/screens/growth/UiSkillBoard.h"
#include "game/screens/growth/UiStatusBoard.h"
#include "game/screens/missions/UiDailyMissionBoard.h"
#include "game/screens/missions/UiPassBoard.h"
#include "game/screens/missions/UiRoulette.h"
#include "game/screens/shell/BatterySafeManager.h"
#include "game/screens/shell/MainTabButtons.h"
#include "game/screens/shell/UiGoodsIndicator.h"
#include "game/screens/shell/UiMainMenu.h"
#include "game/screens/shell/UiManagerDescription.h"
#include "game/screens/shell/UiSettingBoard.h"
#include "game/screens/shell/UiTutorialManager.h"
#include "game/screens/social/RankManager.h"
#include "game/screens/social/UiChat.h"
#include "game/screens/social/UiRankBoard.h"
#include "game/screens/store/CouponManager.h"
#include "game/screens/store/IAPManager.h"
#include "game/screens/store/PostManager.h"
#include "game/screens/store/UiPostPopup.h"

namespace mageborn {

namespace {

void BuildGoodsStrip(engine::Transform& canvas) {
  using engine::UiStyle;
  engine::GameObject& strip = UiStyle::Node(canvas, "UiGoodsStrip");
  // Under the kill counter, over the menu grid, the same width as the grid.
  UiStyle::RectOf(strip).Place({1, 1}, {-8, -166}, {370, 38});
  struct Counter {
    const char* key;
    const char* icon;
  };
  const Counter counters[] = {{GoodsTable::Gold, "images/icon/goods/gold"},
                              {GoodsTable::BlueStone, "images/icon/goods/blue_stone"},
                              {GoodsTable::MagicStone, "images/icon/goods/magic_stone"}};
  float x = 0;
  const float width = (370 - 2 * 6) / 3.0f;
  for (const Counter& c : counters) {
    UiGoodsIndicator& counter = UiGoodsIndicator::Build(strip.transform(), c.key, c.icon, width);
    UiStyle::RectOf(counter.gameObject()).Place({0, 0.5f}, {x, 0}, {width, 38});
    x += width + 6;
  }
}

// The mail of the whole run, made with the first field: the player's tables are loaded by then.
void BuildMail(engine::Scene& scene) {
  // The purchases wait for the tables too: a pending one is delivered now.
  // Null: the store exists only where a payment service was set up.
  if (IAPManager* purchases = IAPManager::InstanceOrNull()) purchases->StartDelivery();
  if (PostManager::IsInstance()) return;
  engine::GameObject& mail = scene.manager().persistentScene().CreateGameObject("PostManager");
  PostManager& post = mail.AddComponent<PostManager>();
  mail.AddComponent<CouponManager>();
  // The mail list is read again quietly as each scene change begins.
  if (GameManager::IsInstance()) {
    post.Own(GameManager::Instance().whenSceneChanged.Subscribe([&post] { post.RefreshPost(false); }));
  }
}

// A menu screen made by its board's own Build.
template <typename Board>
engine::GameObject& ScreenOf(engine::Transform& parent) {
  return Board::Build(parent).gameObject();
}

}  // namespace

UiMainMenu& FieldShell::BuildOn(engine::Transform& canvas) {
  BuildMail(canvas.gameObject().scene());
  BuildGoodsStrip(canvas);
  const UiMainMenu::Screens screens = {
      {UiSettingBoard::Title, &UiSettingBoard::Build},
      {UiStatusBoard::Title, ScreenOf<UiStatusBoard>},
      {UiSkillBoard::Title,
       [](engine::Transform& parent) -> engine::GameObject& {
         engine::GameObject& board = UiSkillBoard::Build(parent).gameObject();
         // The board is made on its first opening: the guide explains it then, once per account.
         // Null: the guide lives on the field's shell; boards opened without it (tests) show none.
         if (UiManagerDescription* guide = UiManagerDescription::InstanceOrNull()) {
           guide->SetManagerDescription(ManagerDescriptionType::skillBoardDescription);
         }
         return board;
       }},
      {UiEnventoryBoard::Title, ScreenOf<UiEnventoryBoard>},
      {UiCollectionBoard::Title, ScreenOf<UiCollectionBoard>},
      {UiConsumableShop::Title, ScreenOf<UiConsumableShop>},
      {UiCostume::Title, ScreenOf<UiCostume>},
      {UiShopScreen::Title, ScreenOf<UiShopScreen>},
      {"전투", ScreenOf<UiContentsBoard>},
      {"랭킹", ScreenOf<UiRankBoard>},
      {"미션", ScreenOf<UiDailyMissionBoard>},
      {"패스", ScreenOf<UiPassBoard>},
      {UiRoulette::Title, ScreenOf<UiRoulette>},
      {"우편", ScreenOf<UiPostPopup>},
  };
  UiMainMenu& menu = UiMainMenu::Build(canvas, canvas, screens);
  // The field is only reached signed in: from here on level changes feed the level ranking.
  if (!RankManager::IsInstance() && DatabaseManager::IsInstance()) {
    canvas.gameObject().scene().manager().persistentScene().CreateGameObject("RankManager").AddComponent<RankManager>();
  }
  if (RankManager::IsInstance()) RankManager::Instance().Subscribe();
  UiTutorialManager::Build(canvas);
  // Looked up on this canvas: while the scene is built, the singleton may still be the last one's.
  if (auto* potions = canvas.gameObject().GetComponentInChildren<UiQuickButtons>(true)) {
    potions->Own(potions->selectPopupShown.Subscribe([] {
      // Null: the guide lives on the field's shell; boards opened without it (tests) show none.
      if (UiManagerDescription* guide = UiManagerDescription::InstanceOrNull())
        guide->SetManagerDescription(ManagerDescriptionType::potionDescription);
    }));
  }
  HudLayout::Apply(canvas);
  // The stage board and the potion chooser stay on top of everything the shell adds.
  HudLayout::RaisePopups(canvas);
  return menu;
}

void FieldShell::Build(engine::Scene& scene) {
  FieldScene::Build(scene);
  ContentsMapTemplates::Register(scene.engine().resources());
  if (auto* objects = scene.FindObjectOfType<BattleObjectManager>()) {
    objects->Own(objects->whenMapCreated.Subscribe([](engine::GameObject& map) {
      if (engine::Transform* entrance = map.transform().Find(BossContentsPortal::ObjectName))
        entrance->gameObject().AddComponent<BossContentsPortal>();
    }));
  }
  engine::Scene::BuildScope build(scene);
  engine::GameObject* canvas = scene.Find("BattleCanvas");
  if (canvas == nullptr) return;
  BuildOn(canvas->transform());
  UiChat::Build(canvas->transform());
  HudLayout::RaisePopups(canvas->transform());
  BatterySafeManager::Build(scene, canvas->GetComponent<engine::Canvas>());
}

}  // namespace mageborn
