#include "game/modes/ContentsManagerBase.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera2D.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleObjectManager.h"
#include "game/battle/FightPreload.h"
#include "game/battle/MainCamera.h"
#include "game/battle/hud/EnemyKillCountIndicator.h"
#include "game/framework/CommonString.h"
#include "game/screens/shell/UiSubMenues.h"

namespace mageborn {

void ContentsManagerBase::Start() {
  if (!cameracollider.empty()) {
    // Null: none between maps, or in a field built for a test without a camera.
    if (MainCamera* main = MainCamera::InstanceOrNull()) {
      main->SetMapBounds(cameracollider);
    } else if (auto* camera = scene().FindObjectOfType<engine::Camera2D>()) {
      camera->SetConfiner(cameracollider);
    }
  }
  // Null: as above, no camera between maps or in a test's mode.
  if (MainCamera* main = MainCamera::InstanceOrNull(); main != nullptr && arenaHeight > 0) {
    main->HoldArena(arenaFloor, arenaHeight);
  }
  if (engine::GameObject* player = scene().FindWithTag(Tags::Player)) player->transform().SetPosition(playerStart);
  // Null: a mode built for a test may leave the pools out.
  if (BattleObjectManager* pools = BattleObjectManager::InstanceOrNull()) {
    PrewarmFight(*pools);
    FightPreload::Run(*pools);
  }
  if (engine::Renderer* renderer = engine::FindRenderer(engine())) PreloadFight(*renderer);
  timerRoutine = StartRoutine(ModeTimer());
  // Null: the menus belong to the field's shell, which a mode built for a test leaves out.
  if (UiSubMenues* menus = UiSubMenues::InstanceOrNull()) menus->gameObject().SetActive(false);
  // The mode's band takes the day's kill counter's place.
  if (auto* kills = scene().FindObjectOfType<EnemyKillCountIndicator>()) kills->gameObject().SetActive(false);
}

void ContentsManagerBase::ShowRemain() {
  if (timerText != nullptr) timerText->text = TimerFormat + std::to_string(remainSec);
}

engine::Routine ContentsManagerBase::ModeTimer() {
  remainSec = playTime;
  while (remainSec >= 0) {
    ShowRemain();
    co_await engine::Wait(1.0);
    --remainSec;
  }
  TimerEnd();
}

void ContentsManagerBase::StopTimer() { StopRoutine(timerRoutine); }

}  // namespace mageborn
