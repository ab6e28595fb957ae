// Cost of the play modes' busiest screens.
// - A raid frame, headless: the boss acting (its patterns and alarm zones), the mage beside it and
//   50 hit effects kept alive around the boss. Microseconds per frame (wall clock, one thread).
// - The ranking board, drawn with the software renderer: CPU milliseconds from a 100-row answer
//   (the three leaders in other costumes, with pets and weapons) to the frame that shows it
//   (the first answer of the process, and a later one), and the longest frame of a finger
//   scrolling the list from top to bottom and back.
//   mageborn-modes-bench [FRAMES=600]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FieldRig.h"
#include "backend/client/BackendResult.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/battle/effects/EffectManager.h"
#include "game/battle/player/PlayerStatusController.h"
#include "game/data/player/DatabaseManager.h"
#include "game/framework/CommonResourceContainer.h"
#include "game/framework/CommonString.h"
#include "game/framework/CommonUiContainer.h"
#include "game/modes/ContentsManagerBase.h"
#include "game/modes/GameManager.h"
#include "game/modes/SingleRaidEnemy.h"
#include "game/modes/SingleRaidManager.h"
#include "game/screens/shell/MainTabButtons.h"
#include "game/screens/shell/UiMainMenu.h"
#include "game/screens/social/UiRankBoard.h"
#include "game/screens/social/UiTopRankerView.h"

namespace {

using namespace mageborn;

double CpuMs() { return static_cast<double>(std::clock()) * 1000.0 / CLOCKS_PER_SEC; }

void RaidFrame(int frames) {
  FieldRig rig(false, 0, "modes-bench");
  engine::Engine* engine = &rig.engine();
  // A sturdy mage, so the boss's strikes do not end the fight during the count.
  DatabaseManager::Instance().statusTable.SetLocal(StatusTable::HpLevel_Gold, 3000);
  GameManager::Instance().SetBossId(0);
  GameManager::Instance().LoadContents(ContentsType::SingleRaid);
  for (int i = 0; i < 600 && ContentsManagerBase::InstanceOrNull() == nullptr; ++i) engine->StepFrames(1);
  auto* raid = dynamic_cast<SingleRaidManager*>(ContentsManagerBase::InstanceOrNull());
  if (raid == nullptr || raid->singleRaidEnemy == nullptr) {
    std::fprintf(stderr, "raid: no raid manager\n");
    return;
  }
  engine->StepFrames(static_cast<int>(SingleRaidManager::IntroSeconds * 60) + 30);
  const engine::Vec2 bossAt = raid->singleRaidEnemy->transform().position();
  std::vector<engine::GameObject*> effects(50, nullptr);
  auto keepEffects = [&] {
    for (size_t i = 0; i < effects.size(); ++i) {
      if (effects[i] != nullptr && effects[i]->activeSelf()) continue;
      const float x = bossAt.x - 6.0f + static_cast<float>(i % 10) * 1.2f;
      const float y = bossAt.y + 0.5f + static_cast<float>(i / 10) * 1.0f;
      effects[i] = EffectManager::Instance().SpawnEffect("Hit_Fire", {x, y});
    }
  };
  int live = 0;
  double spent = 0;
  for (int f = 0; f < frames; ++f) {
    const auto start = std::chrono::steady_clock::now();
    keepEffects();
    engine->StepFrames(1);
    spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  for (engine::GameObject* e : effects) live += e != nullptr && e->activeSelf();
  const bool fighting = raid->contentsState.Value() == ContentsState::Fight;
  std::printf("raid frame, headless: %.1f us/frame over %d frames (%d effects live at the end, %s)\n",
              spent * 1e6 / frames, frames, live, fighting ? "still fighting" : "the fight had ended");
}

backend::BackendResult Answer(int count, int seed) {
  nlohmann::json rows = nlohmann::json::array();
  for (int i = 0; i < count; ++i) {
    // Every leader in another costume, with a pet and a weapon.
    const std::string sep(CommonString::ChatSplitChar);
    const std::string profile = std::to_string(i % 4) + sep + std::to_string(i % 3) + sep + std::to_string(i % 5) +
                                sep + std::to_string(i % 2) + sep + std::to_string(1000 + i) + sep + "mage" +
                                std::to_string(seed * 1000 + i);
    rows.push_back({{"rank", {{"N", std::to_string(i + 1)}}},
                    {"score", {{"N", std::to_string(300 - i)}}},
                    {"NickName", {{"S", profile}}}});
  }
  return backend::BackendResult::FromResponse({200, nlohmann::json{{"rows", rows}}.dump(), {}});
}

void RankBoard() {
  FieldRig rig(true, 0, "modes-bench");
  engine::Engine* engine = &rig.engine();
  // The costume, pet, weapon and magic-book lists the leaders are drawn from, as the game's start-up
  // provides them.
  engine->scenes().persistentScene().CreateGameObject("Common").AddComponent<CommonUiContainer>();
  CommonResourceContainer::SetResources(&engine->resources());
  engine->StepFrames(30);
  auto bestFrame = [&] {
    double best = 1e9;
    for (int i = 0; i < 10; ++i) {
      const double start = CpuMs();
      engine->StepFrames(1);
      best = std::min(best, CpuMs() - start);
    }
    return best;
  };
  const double field = bestFrame();
  MainTabButtons* button = engine->scenes().activeScene()->FindObjectOfType<UiMainMenu>()->Find("랭킹");
  button->OnClickButton();
  // The board's own request is answered (no rows) and the mask is gone; meanwhile the board builds
  // its rows and the leaders' view reads its pictures.
  engine->StepFrames(30);
  auto* board = button->popupObject->GetComponentInChildren<UiRankBoard>(true);
  if (board == nullptr) {
    std::fprintf(stderr, "ranking: no board\n");
    return;
  }
  struct Open {
    double answer;  // the answer turned into rows
    double frame;   // the frame that shows them
    double next;    // the frame after it
  };
  auto open = [&](int seed) {
    const backend::BackendResult answer = Answer(UiRankBoard::Count, seed);
    const double start = CpuMs();
    board->WhenListLoaded(answer);
    const double handled = CpuMs();
    engine->StepFrames(1);
    const double shown = CpuMs();
    engine->StepFrames(1);
    return Open{handled - start, shown - handled, CpuMs() - shown};
  };
  // What was ready when the answer came: the rows built and rehearsed, the leaders' pictures read.
  const bool prepared = board->prepared();
  const bool prefetched = UiTopRankerView::IsInstance() && UiTopRankerView::Instance().prefetched();
  const Open first = open(1);
  Open again{1e9, 1e9};
  for (int i = 2; i < 12; ++i) {
    const Open o = open(i);
    if (o.answer + o.frame < again.answer + again.frame) again = o;
  }
  // The same board standing open, for what a frame costs without a new answer.
  const double idle = bestFrame();
  std::printf(
      "ranking board, rendered: 100 rows from the first answer %.2f ms CPU + %.2f ms for the frame showing them "
      "(%.2f ms the frame after; rows %s, leaders' pictures %s)\n",
      first.answer, first.frame, first.next, prepared ? "prepared" : "not prepared",
      prefetched ? "read" : "not all read");
  std::printf(
      "ranking board, rendered: from a later answer %.2f ms + %.2f ms; a frame with the board open and no "
      "answer %.2f ms, the field's frame before it opened %.2f ms\n",
      again.answer, again.frame, idle, field);

  // A finger drags the list from top to bottom and back, 12 px a frame, as in a steady swipe.
  auto* scroll = board->gameObject().GetComponentInChildren<engine::ScrollRect>(true);
  if (scroll == nullptr) {
    std::fprintf(stderr, "ranking: no list\n");
    return;
  }
  auto* rect = scroll->gameObject().GetComponent<engine::RectTransform>();
  engine::Canvas* canvas = rect->canvas();
  canvas->RebuildLayout();
  const engine::Rect r = rect->drawnRect();
  const engine::Vec2 top = canvas->CanvasToScreen(engine::Vec2{r.x + r.width / 2, r.y + 20});
  const engine::Vec2 bottom = canvas->CanvasToScreen(engine::Vec2{r.x + r.width / 2, r.y + r.height - 20});
  double worst = 0, total = 0;
  int frames = 0;
  auto frame = [&](auto&& input) {
    const auto start = std::chrono::steady_clock::now();
    engine->input().BeginFrame();
    input();
    engine->Frame(1.0 / 60.0);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    worst = std::max(worst, ms);
    total += ms;
    ++frames;
  };
  for (int pass = 0; pass < 12; ++pass) {
    // Up drags bring the lower rows in; down drags go back.
    const bool down = pass % 2 == 1 && scroll->verticalNormalizedPosition() < 0.5f;
    const engine::Vec2 from = down ? top : bottom;
    const engine::Vec2 to = down ? bottom : top;
    frame([&] { engine->input().OnPointerDown(1, from); });
    const int steps = static_cast<int>(std::abs(to.y - from.y) / 12.0f);
    for (int s = 1; s <= steps; ++s) {
      const float t = static_cast<float>(s) / static_cast<float>(steps);
      frame([&] { engine->input().OnPointerMove(1, {from.x, from.y + (to.y - from.y) * t}); });
    }
    frame([&] { engine->input().OnPointerUp(1, to); });
    for (int s = 0; s < 20; ++s) frame([] {});
  }
  std::printf(
      "ranking board, rendered: scrolling %d frames, %.2f ms a frame on average, the longest %.2f ms "
      "(wall clock)\n",
      frames, total / frames, worst);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Log::SetMinimumLevel(engine::Log::Level::Error);
  const int frames = argc > 1 ? std::atoi(argv[1]) : 600;
  if (!FieldRig::LoadSheets()) return 1;
  RaidFrame(frames);
  RankBoard();
  return 0;
}
