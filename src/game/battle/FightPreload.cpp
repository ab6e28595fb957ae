#include "game/battle/FightPreload.h"

#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/battle/BattleObjectManager.h"
#include "game/battle/effects/DamageText.h"
#include "game/battle/hud/HudLayout.h"
#include "game/battle/hud/UiQuickButtons.h"
#include "game/battle/player/PlayerMoveController.h"
#include "game/battle/player/PlayerSound.h"
#include "game/battle/skills/PlayerSkillCaster.h"
#include "game/battle/world/AgentHpController.h"
#include "game/battle/world/EnemyView.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/PopupManager.h"
#include "game/framework/SoundManager.h"

namespace mageborn {

namespace {
// Copies per effect: a hit effect shows once per target and hit, so several at a time; the pool
// still grows past these, but without reading anything.
constexpr size_t kHitCopies = 4;
constexpr size_t kCastCopies = 2;
constexpr size_t kDeathCopies = 8;
}  // namespace

void FightPreload::Run(BattleObjectManager& pools) {
  std::set<std::string> casts{"FeatherExplosion", "LightningFloorYellowTrail", "LevelUp"};
  std::set<std::string> hits;
  std::set<std::string> sounds{PlayerMoveController::jumpSoundName, UiQuickButtons::potionSound};
  if (TableManager::IsInstance()) {
    for (const SkillTableData& row : TableManager::Instance().SkillTable().dataArray) {
      for (const std::string* name : {&row.activeeffectname1, &row.activeeffectname2}) {
        if (!name->empty()) casts.insert(*name);
      }
      if (!row.hiteffectname.empty()) hits.insert(row.hiteffectname);
      if (!row.soundname.empty()) sounds.insert(row.soundname);
    }
  }
  for (const std::string& name : casts) pools.Prewarm(name, kCastCopies);
  for (const std::string& name : hits) pools.Prewarm(name, kHitCopies);
  pools.Prewarm("GenericDeath", kDeathCopies);

  engine::Engine& engine = pools.engine();
  if (engine::Renderer* renderer = engine::FindRenderer(engine)) {
    engine::PreloadDrawables(*renderer, pools.gameObject());
    for (EnemyView* monster : pools.gameObject().GetComponentsInChildren<EnemyView>(true)) monster->Preload(*renderer);
    // Null: a field built for a test or a bench may have no mage.
    if (PlayerSkillCaster* player = PlayerSkillCaster::InstanceOrNull())
      engine::PreloadDrawables(*renderer, player->gameObject());
    // The HUD's widgets that show only in play: the log's button with its first line, a count.
    if (engine::GameObject* hud = pools.scene().Find("BattleCanvas")) {
      const auto* canvas = hud->GetComponent<engine::Canvas>();
      const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
      for (engine::Transform* widget : hud->transform().children()) {
        if (!HudLayout::IsPopup(widget->gameObject().name()))
          engine::PreloadGraphics(*renderer, widget->gameObject(), scale);
      }
    }
    // Null: a field built for a test or a bench runs without popups.
    if (PopupManager* popups = PopupManager::InstanceOrNull()) popups->PreloadLooks(*renderer);
    // A number's text takes the critical style only when one lands.
    for (DamageText* number : pools.gameObject().GetComponentsInChildren<DamageText>(true)) {
      renderer->PreloadText(number->normalfont);
      renderer->PreloadText(number->ciriticalfont);
      break;
    }
  }
  SoundManager::Preload(engine, AgentHpController::HitSound);
  // The popups that open over play sound the common button when pressed (the fall's confirm).
  SoundManager::Preload(engine, SoundManager::buttonSoundName);
  for (const std::string& clip : sounds) PlayerSound::Preload(engine, clip);
}

}  // namespace mageborn
